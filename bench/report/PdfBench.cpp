// Pages per second of the PDF device (layout + paintPage + QPdfWriter), against a
// bare QPainter loop that paints the same page model onto QPdfWriter, both
// measured in this run. Also prints the peak memory, which stays flat however
// many pages the PDF has.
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

using namespace vazod;
using namespace vazod::report;

namespace {

class CollectingDevice : public TppDevice {
  public:
    bool StartJob(const JobInfo &) override { return true; }
    void ReceivePage(Page &&page) override { pages.push_back(std::move(page)); }
    void EndJob() override {}
    std::vector<Page> pages;
};

using bench::PeakRssKb;
using bench::Seconds;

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

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    core::LibrarySettings() = core::FormatSettings::Brazilian();
    const int documents = argc > 1 ? std::atoi(argv[1]) : 3000;
    const QString dir = QDir::tempPath();
    report::demo::SyntheticRegister demo(documents);

    const long rssData = PeakRssKb(); // the synthetic rows in memory
    const QString engineFile = dir + "/vazod-bench-engine.pdf";
    double engine = Seconds([&] {
        TppPdfDevice pdf(engineFile.toStdString());
        demo.report.PrintToDevice(pdf);
    });
    const long rssPdfOnly = PeakRssKb(); // no page kept anywhere so far

    CollectingDevice model;
    const double layoutOnly = Seconds([&] { demo.report.PrintToDevice(model); });
    const size_t pages = model.pages.size();
    const long rssWithModel = PeakRssKb();

    double bare = 1e9;
    for (int round = 0; round < 3; ++round) {
        engine = std::min(engine, Seconds([&] {
                              TppPdfDevice pdf(engineFile.toStdString());
                              demo.report.PrintToDevice(pdf);
                          }));
        bare =
            std::min(bare, Seconds([&] { BarePaint(model.pages, dir + "/vazod-bench-bare.pdf"); }));
    }
    std::printf("pages: %zu (%d documents)\n", pages, documents);
    std::printf("layout only (page model):        %8.1f pages/s\n", pages / layoutOnly);
    std::printf("PDF device (layout + paint):     %8.1f pages/s\n", pages / engine);
    std::printf("bare QPainter loop onto PDF:     %8.1f pages/s\n", pages / bare);
    std::printf("ratio PDF device / bare painter: %8.2f\n", bare / engine);
    std::printf("peak RSS: %ld KB with the rows loaded, %ld KB after writing the PDF (+%ld KB; no "
                "page is kept), %ld KB once every page's model is kept in memory\n",
                rssData, rssPdfOnly, rssPdfOnly - rssData, rssWithModel);
    QFile::remove(dir + "/vazod-bench-engine.pdf");
    QFile::remove(dir + "/vazod-bench-bare.pdf");
    return 0;
}
