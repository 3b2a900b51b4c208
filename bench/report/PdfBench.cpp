// Pages per second of the PDF devices on the synthetic register (about 750 text
// items to an A4 page), all measured in this run:
// - the writers alone on the same page models: a bare QPainter loop onto
//   QPdfWriter (the baseline), the QPdfWriter device (paintPage) and the fast
//   device (FastPdfDevice, PDF written directly), with the ratios;
// - the whole book, layout included, through each device, with the peak memory
//   each adds to the rows loaded (the peak is reset between runs).
// Usage: report_pdf_bench [documents [dir]]: 3000 documents by default (154000 make
// about 7,000 pages); with `dir` the two books are kept there to be looked at.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPdfWriter>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "Measure.h"
#include "SyntheticRegister.h"
#include "core/FormatSettings.h"
#include "report/Fonts.h"
#include "report/PageDevice.h"
#include "report/PdfDevice.h"
#include "report_pdf/FastPdfDevice.h"

using namespace vazod;
using namespace vazod::report;

namespace {

// Keeps the first `limit` pages' models and counts the rest.
class SamplingDevice : public TppDevice {
  public:
    explicit SamplingDevice(size_t limit) : limit_(limit) {}
    bool StartJob(const JobInfo &) override { return true; }
    void ReceivePage(Page &&page) override {
        ++count;
        texts += page.texts.size();
        if (pages.size() < limit_) pages.push_back(std::move(page));
    }
    void EndJob() override {}
    std::vector<Page> pages;
    size_t count = 0, texts = 0;

  private:
    size_t limit_;
};

using bench::PeakRssKb;
using bench::Seconds;

// Starts a new peak from the current resident size (Linux 4.0 and later).
void ResetPeakRss() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The baseline: the plainest painting of the same content, no layout, no engine.
void BarePaint(const std::vector<Page> &pages, const QString &file) {
    QPdfWriter writer(file);
    writer.setResolution(TextMeasurer::LayoutDpi);
    writer.setPageLayout(PageLayoutOf(pages.front()));
    QPainter p(&writer);
    const double s = TextMeasurer::LayoutDpi / 25400.0;
    for (size_t i = 0; i < pages.size(); ++i) {
        const Page &page = pages[i];
        if (i) {
            writer.setPageLayout(PageLayoutOf(page));
            writer.newPage();
        }
        p.setPen(Qt::NoPen);
        for (const RectItem &r : page.rects) {
            p.setBrush(QColor(QRgb(r.fill)));
            p.drawRect(QRectF(r.box.x * s, r.box.y * s, r.box.w * s, r.box.h * s));
        }
        p.setPen(QPen(Qt::black, 0.75 * TextMeasurer::LayoutDpi / 72.0));
        for (const LineItem &l : page.lines)
            p.drawLine(QPointF(l.x1 * s, l.y1 * s), QPointF(l.x2 * s, l.y2 * s));
        for (const TextRun &t : page.texts) {
            p.setFont(ResolveFont(page.fonts[t.font]));
            p.drawText(QPointF(t.originX * s, t.baselineY * s), QString::fromUtf8(t.text));
        }
    }
}

// Hands copies of `pages` to `device` (copied before the clock starts).
double FeedSeconds(TppDevice &device, const std::vector<Page> &pages) {
    std::vector<Page> copies = pages;
    return Seconds([&] {
        device.StartJob({"Registro de Saídas"});
        for (Page &page : copies)
            device.ReceivePage(std::move(page));
        device.EndJob();
    });
}

struct WholeBook {
    double seconds = 0;
    long addedKb = 0;
};

WholeBook PrintWholeBook(const std::function<void()> &print) {
    ResetPeakRss();
    const long base = PeakRssKb();
    WholeBook run;
    run.seconds = Seconds(print);
    run.addedKb = PeakRssKb() - base;
    return run;
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    core::LibrarySettings() = core::FormatSettings::Brazilian();
    const int documents = argc > 1 ? std::atoi(argv[1]) : 3000;
    const bool keep = argc > 2;
    const std::string dir = keep ? argv[2] : QDir::tempPath().toStdString();
    const std::string qtFile = dir + "/vazod-bench-qt.pdf",
                      fastFile = dir + "/vazod-bench-fast.pdf";
    demo::SyntheticRegister demo(documents);

    SamplingDevice sample(300);
    const double layout = Seconds([&] { demo.report.PrintToDevice(sample); });
    const std::vector<Page> &pages = sample.pages;
    const double n = pages.size();

    double bare = 1e9, qtDevice = 1e9, fastDevice = 1e9;
    for (int round = 0; round < 3; ++round) {
        bare = std::min(bare, Seconds([&] { BarePaint(pages, QString::fromStdString(qtFile)); }));
        TppPdfDevice qt(qtFile);
        qtDevice = std::min(qtDevice, FeedSeconds(qt, pages));
        FileSink sink(fastFile);
        FastPdfDevice fast(sink);
        fastDevice = std::min(fastDevice, FeedSeconds(fast, pages));
        sink.Close();
    }

    const WholeBook qtBook = PrintWholeBook([&] {
        TppPdfDevice pdf(qtFile);
        demo.report.PrintToDevice(pdf);
    });
    const WholeBook fastBook = PrintWholeBook([&] {
        FileSink sink(fastFile);
        FastPdfDevice pdf(sink);
        demo.report.PrintToDevice(pdf);
        sink.Close();
    });

    const double total = sample.count;
    std::printf("book: %zu pages (%d documents), %.0f text items a page\n", sample.count, documents,
                static_cast<double>(sample.texts) / total);
    std::printf("writers alone, the same %.0f page models:\n", n);
    std::printf("  bare QPainter onto QPdfWriter (baseline): %8.1f pages/s\n", n / bare);
    std::printf("  QPdfWriter device (paintPage):            %8.1f pages/s\n", n / qtDevice);
    std::printf("  fast PDF device:                          %8.1f pages/s\n", n / fastDevice);
    std::printf("  ratio fast device / bare QPainter:        %8.2f\n", bare / fastDevice);
    std::printf("  ratio fast device / QPdfWriter device:    %8.2f\n", qtDevice / fastDevice);
    std::printf("whole book, layout included (layout alone %.1f pages/s):\n", total / layout);
    std::printf("  QPdfWriter device: %8.1f pages/s, peak RSS +%ld KB over the rows loaded\n",
                total / qtBook.seconds, qtBook.addedKb);
    std::printf("  fast PDF device:   %8.1f pages/s, peak RSS +%ld KB over the rows loaded\n",
                total / fastBook.seconds, fastBook.addedKb);
    std::printf("  ratio fast device / QPdfWriter device: %.2f\n",
                qtBook.seconds / fastBook.seconds);
    if (keep) return 0;
    std::remove(qtFile.c_str());
    std::remove(fastFile.c_str());
    return 0;
}
