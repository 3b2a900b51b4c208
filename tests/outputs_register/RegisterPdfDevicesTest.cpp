// The fixture book written by the PDF file device (the one every PDF is written
// with) reads back word for word as the QPdfWriter device (the reference) writes it,
// with Liberation Sans embedded and a file qpdf finds sound.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <iterator>
#include <sstream>

#include "../report/PdfTools.h"
#include "RegisterWindowFixture.h"
#include "outputs_register/OutputsRegister.h"
#include "report/PdfDevice.h"
#include "report_pdf/PdfFileDevice.h"

using namespace vazod;
using namespace vazod::saidas;
using namespace vazod::report::test;

namespace {

class RegisterPdfDevices : public vazod::saidas::test::RegisterWindow {
  protected:
    std::vector<std::string> Words(const QString &file) {
        const ToolOutput text = RunTool("pdftotext", {"-layout", file, "-"});
        EXPECT_EQ(text.exitCode, 0) << text.out;
        std::istringstream in(text.out);
        return {std::istream_iterator<std::string>(in), {}};
    }
};

TEST_F(RegisterPdfDevices, TheFixtureBookReadsBackTheSameFromBothDevices) {
    std::string missing;
    if (!HaveTools(missing)) GTEST_SKIP() << "missing PDF tools:" << missing;
    vazod::saidas::test::Window &w = Open();
    vazod::saidas::test::FillValidRun(w);
    w.chkUF->setChecked(true);
    w.chkCFOP->setChecked(true);
    const RegisterParameters p = w.Parameters();

    QTemporaryDir dir;
    const QString fast = dir.filePath("fast.pdf"), reference = dir.filePath("qt.pdf");
    {
        TOutputsRegister book;
        report::TppPdfFileDevice device(fast.toStdString());
        book.Print(p, [&](report::TppReport &r) { r.PrintToDevice(device); });
        EXPECT_GT(device.PageCount(), 1);
    }
    {
        TOutputsRegister book;
        report::TppPdfDevice device(reference.toStdString());
        book.Print(p, [&](report::TppReport &r) { r.PrintToDevice(device); });
    }

    const std::vector<std::string> words = Words(fast);
    EXPECT_GT(words.size(), 200u);
    EXPECT_EQ(words, Words(reference));

    const ToolOutput fonts = RunTool("pdffonts", {fast});
    EXPECT_NE(fonts.out.find("LiberationSans"), std::string::npos) << fonts.out;
    std::istringstream lines(fonts.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("LiberationSans") == std::string::npos) continue;
        std::istringstream cols(line); // name type encoding emb sub uni object ID
        const std::vector<std::string> c{std::istream_iterator<std::string>(cols), {}};
        ASSERT_GE(c.size(), 7u) << line;
        EXPECT_EQ(c[c.size() - 5], "yes") << line;
    }
    const ToolOutput check = RunTool("qpdf", {"--check", fast});
    EXPECT_EQ(check.exitCode, 0) << check.out;
}

} // namespace
