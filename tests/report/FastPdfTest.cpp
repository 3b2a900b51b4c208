// The fast PDF device against the QPdfWriter one: the same pages read back as
// the same words and look the same; accents survive; the font is embedded as a
// subset; the file is sound; failed writes are reported.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "PdfTools.h"
#include "ReportTestSupport.h"
#include "SyntheticReport.h"
#include "core/Exceptions.h"
#include "report/PdfDevice.h"
#include "report_pdf/Cp1252.h"
#include "report_pdf/FastPdfDevice.h"

using namespace vazod;
using namespace vazod::report;
using namespace vazod::report::test;

namespace {

FontSpec Arial(float size, bool bold = false) {
    FontSpec f;
    f.sizePt = size;
    f.bold = bold;
    return f;
}

// Three pages like the register's: a bold title, aligned and clipped texts,
// accents, frames, rules and a grey filled box.
std::vector<Page> RegisterLikePages() {
    SyntheticReport s;
    s.AddRows(60);
    auto &title = s.header->Add<TppLabel>("titulo", "Registro de Saídas");
    title.SetBounds(60, 0, 90, 7);
    title.Font = Arial(12, true);
    title.Alignment = TextAlign::Center;
    auto &insc = s.header->Add<TppLabel>("insc", "Inscrição Estadual: 123.456.789");
    insc.SetBounds(0, 8, 70, 5);
    insc.Font = Arial(8);
    auto &carried = s.header->Add<TppLabel>("transp", "à Transportar");
    carried.SetBounds(120, 8, 70, 5);
    carried.Alignment = TextAlign::Right;
    auto &box = s.header->Add<TppShape>("caixa");
    box.SetBounds(0, 14, 190, 5);
    box.Brush = clSilver;
    box.PenWidth = 1;
    auto &rule = s.header->Add<TppLine>("linha", LinePosition::Bottom);
    rule.SetBounds(0, 15, 190, 5);
    rule.Weight = 1.5;
    auto &amount = s.detail->Add<TppLabel>("valor", "1.234.567,89");
    amount.SetBounds(150, 0, 40, 5);
    amount.Alignment = TextAlign::Right;
    // Wider than its box: clipped at the box's right edge on both devices.
    auto &obs = s.detail->Add<TppLabel>("obs", "Observação longa demais para caber");
    obs.SetBounds(60, 0, 30, 5);
    auto &frame = s.detail->Add<TppShape>("moldura");
    frame.SetBounds(100, 0, 40, 5);
    frame.Filled = false;
    auto &page = s.footer->Add<TppSystemVariable>("folha", SystemVariableType::PageNo);
    page.DisplayFormat = "'Folha: '000";
    page.SetBounds(150, 0, 40, 5);
    CollectingDevice pages;
    s.report.PrintToDevice(pages);
    return std::move(pages.pages);
}

void PrintWith(TppDevice &device, std::vector<Page> pages) {
    ASSERT_TRUE(device.StartJob({"Registro de Saídas"}));
    for (Page &p : pages)
        device.ReceivePage(std::move(p));
    device.EndJob();
}

void WriteFast(const std::vector<Page> &pages, const QString &file) {
    FileSink sink(file.toStdString());
    FastPdfDevice device(sink);
    PrintWith(device, pages);
    sink.Close();
}

void WriteQt(const std::vector<Page> &pages, const QString &file) {
    TppPdfDevice device(file.toStdString());
    PrintWith(device, pages);
}

std::vector<std::string> Words(const QString &file) {
    const ToolOutput text = RunTool("pdftotext", {"-layout", file, "-"});
    EXPECT_EQ(text.exitCode, 0) << text.out;
    std::istringstream in(text.out);
    return {std::istream_iterator<std::string>(in), {}};
}

// The share of pixels (grey, 100 dpi) that differ by more than a quarter of
// the range between the two files' page `page`. Sub-pixel shifts of glyphs
// differ in about 0.25 % of a page; text left unclipped, in over 1 %.
double DifferingPixels(const QString &a, const QString &b, int page, const QString &dir) {
    auto render = [&](const QString &pdf, const QString &stem) {
        const QString n = QString::number(page);
        RunTool("pdftoppm", {"-gray", "-png", "-r", "100", "-f", n, "-l", n, "-singlefile", pdf,
                             dir + "/" + stem});
        return QImage(dir + "/" + stem + ".png").convertToFormat(QImage::Format_Grayscale8);
    };
    const QImage x = render(a, "a"), y = render(b, "b");
    if (x.isNull() || x.size() != y.size()) return 1;
    long differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar *p = x.constScanLine(row), *q = y.constScanLine(row);
        for (int col = 0; col < x.width(); ++col)
            differing += std::abs(p[col] - q[col]) > 64;
    }
    return static_cast<double>(differing) / (x.width() * x.height());
}

class FastPdf : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string missing;
        if (!HaveTools(missing)) GTEST_SKIP() << "missing PDF tools:" << missing;
        pages_ = RegisterLikePages();
        ASSERT_EQ(pages_.size(), 3u);
        fast_ = dir_.filePath("fast.pdf");
        qt_ = dir_.filePath("qt.pdf");
        WriteFast(pages_, fast_);
        WriteQt(pages_, qt_);
    }
    QTemporaryDir dir_;
    std::vector<Page> pages_;
    QString fast_, qt_;
};

} // namespace

TEST_F(FastPdf, ReadsBackTheSameWordsAsTheQPdfWriterDevice) {
    const std::vector<std::string> fast = Words(fast_), qt = Words(qt_);
    ASSERT_GT(qt.size(), 300u);
    EXPECT_EQ(fast, qt);
    const ToolOutput text = RunTool("pdftotext", {fast_, "-"});
    for (const char *accented :
         {"Registro de Saídas", "Inscrição Estadual", "à Transportar", "Observação", "Folha: 003"})
        EXPECT_NE(text.out.find(accented), std::string::npos) << accented;
}

// pdftotext -bbox gives each word's box in points: a right-aligned amount ends
// at its box's right edge less the cell's 0.5 mm inner margin (page margin 10 mm +
// left 150 mm + width 40 mm), a left-aligned text starts 0.5 mm inside its box, and
// the centred title is centred on its box (10 + 60 + 90 / 2 mm).
TEST_F(FastPdf, AlignedTextSitsWhereTheLayoutPutIt) {
    const ToolOutput boxes = RunTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", fast_, "-"});
    ASSERT_EQ(boxes.exitCode, 0) << boxes.out;
    auto wordBox = [&](const std::string &word) {
        const size_t at = boxes.out.find(">" + word + "</word>");
        EXPECT_NE(at, std::string::npos) << word;
        const size_t start = boxes.out.rfind("<word", at);
        std::pair<double, double> x{};
        std::sscanf(boxes.out.c_str() + start, "<word xMin=\"%lf\" yMin=\"%*f\" xMax=\"%lf\"",
                    &x.first, &x.second);
        return x;
    };
    const double mm = 72 / 25.4;
    EXPECT_NEAR(wordBox("1.234.567,89").second, 199.5 * mm, 0.02);
    const double titleStart = wordBox("Registro").first, titleEnd = wordBox("Saídas").second;
    EXPECT_NEAR((titleStart + titleEnd) / 2, 115 * mm, 0.02);
    EXPECT_NEAR(wordBox("ROW").first, 10.5 * mm, 0.02);
}

TEST_F(FastPdf, PagesLookLikeTheQPdfWriterDevice) {
    for (int page = 1; page <= 3; ++page)
        EXPECT_LT(DifferingPixels(fast_, qt_, page, dir_.path()), 0.005) << "page " << page;
}

TEST_F(FastPdf, EmbedsLiberationSansSubsetsAndPassesQpdfCheck) {
    const ToolOutput fonts = RunTool("pdffonts", {fast_});
    ASSERT_EQ(fonts.exitCode, 0) << fonts.out;
    int regular = 0, bold = 0;
    std::istringstream lines(fonts.out);
    for (std::string line; std::getline(lines, line);) {
        // name type encoding emb sub uni object ID
        std::istringstream cols(line);
        const std::vector<std::string> c{std::istream_iterator<std::string>(cols), {}};
        if (c.size() < 7 || c[0].find("LiberationSans") == std::string::npos) continue;
        const bool embedded = c[c.size() - 5] == "yes", subset = c[c.size() - 4] == "yes",
                   unicode = c[c.size() - 3] == "yes";
        EXPECT_TRUE(embedded && subset && unicode) << line;
        ++(c[0].find("Bold") != std::string::npos ? bold : regular);
    }
    EXPECT_EQ(regular, 1) << fonts.out;
    EXPECT_EQ(bold, 1) << fonts.out;

    const ToolOutput check = RunTool("qpdf", {"--check", fast_});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_NE(check.out.find("No syntax or stream encoding errors found"), std::string::npos)
        << check.out;
    EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
}

TEST(FastPdfEncoding, Cp1252KeepsPortugueseAndMarksTheRest) {
    struct Case {
        std::string utf8, cp1252;
    } cases[] = {
        {"Registro", "Registro"},
        {"Saídas", "Sa\xED"
                   "das"},
        {"Inscrição", "Inscri\xE7\xE3o"},
        {"à Transportar", "\xE0 Transportar"},
        {"ÁÉÍÓÚ ÂÊÔ ÃÕ Ç", "\xC1\xC9\xCD\xD3\xDA \xC2\xCA\xD4 \xC3\xD5 \xC7"},
        {"R$ 10 – €", "R$ 10 \x96 \x80"},
        {"中", "?"},
        {"a\xFF"
         "b",
         "a?b"},
    };
    Cp1252Encoder encoder;
    for (const Case &c : cases)
        EXPECT_EQ(encoder.Encode(c.utf8), c.cp1252) << c.utf8;
}

TEST(FastPdfDevice, AFailedWriteIsReportedAndAnAbortLeavesTheFileUnfinished) {
    std::vector<Page> pages(1);
    pages[0].texts.push_back({{0, 0, 50000, 5000}, 0, 4000, 0, 0, TextAlign::Left, false, "x"});
    pages[0].FontIndex(Arial(8));

    const int full = ::open("/dev/full", O_WRONLY);
    if (full < 0) GTEST_SKIP() << "no /dev/full";
    FdSink fullSink(full, "/dev/full");
    FastPdfDevice failing(fullSink);
    failing.StartJob({"x"});
    failing.ReceivePage(Page(pages[0]));
    EXPECT_THROW(failing.EndJob(), core::Exception);
    ::close(full);

    struct StringSink : ByteSink {
        std::string bytes;
        void Write(const void *data, size_t size) override {
            bytes.append(static_cast<const char *>(data), size);
        }
    } aborted, finished;
    FastPdfDevice abortedDevice(aborted);
    abortedDevice.StartJob({"x"});
    abortedDevice.ReceivePage(Page(pages[0]));
    abortedDevice.AbortJob();
    EXPECT_EQ(aborted.bytes.find("%%EOF"), std::string::npos); // unfinished: the owner drops it
    FastPdfDevice finishedDevice(finished);
    finishedDevice.StartJob({"x"});
    finishedDevice.ReceivePage(Page(pages[0]));
    finishedDevice.EndJob();
    EXPECT_EQ(finished.bytes.substr(finished.bytes.size() - 6), "%%EOF\n");
}

// Later layout and writing run on two threads: devices share no state, so two
// books written at once come out byte for byte as when written one by one.
TEST(FastPdfDevice, DevicesOnTwoThreadsWriteWhatOneThreadWrites) {
    const std::vector<Page> pages = RegisterLikePages();
    struct StringSink : ByteSink {
        std::string bytes;
        void Write(const void *data, size_t size) override {
            bytes.append(static_cast<const char *>(data), size);
        }
    };
    auto write = [&](StringSink &sink) {
        FastPdfDevice device(sink);
        PrintWith(device, pages);
    };
    StringSink alone, first, second;
    write(alone);
    std::thread a([&] { write(first); }), b([&] { write(second); });
    a.join();
    b.join();
    ASSERT_GT(alone.bytes.size(), 10000u);
    EXPECT_EQ(first.bytes, alone.bytes);
    EXPECT_EQ(second.bytes, alone.bytes);
}
