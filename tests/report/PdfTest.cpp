// A many-page report written as PDF and read back with the poppler and qpdf tools.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "PdfTools.h"
#include "ReportTestSupport.h"
#include "SyntheticReport.h"
#include "core/Exceptions.h"
#include "report/PdfDevice.h"

using namespace vazod;
using namespace vazod::report;
using namespace vazod::report::test;

TEST(ReportPdf, ManyPagesReadBackWithAccentsAndEmbeddedLiberationSans) {
    std::string missing;
    if (!HaveTools(missing)) GTEST_SKIP() << "missing PDF tools:" << missing;

    SyntheticReport s;
    s.AddRows(1200); // 50 pages
    s.report.PrinterSetup.DocumentName = "Registro de Saída";
    s.header->Add<TppLabel>("titulo", "Registro de Saídas").SetBounds(100, 0, 80, 6);
    s.detail->Add<TppLabel>("obs", "Ação").SetBounds(100, 0, 30, 5);
    auto &page = s.footer->Add<TppSystemVariable>("folha", SystemVariableType::PageNo);
    page.DisplayFormat = "'Folha: '000";
    page.SetBounds(150, 0, 30, 5);

    QTemporaryDir dir;
    const QString file = dir.filePath("livro.pdf");
    s.report.DeviceType = TppDeviceType::PDFFile;
    s.report.TextFileName = file.toStdString();
    s.report.Print();

    const ToolOutput text = RunTool("pdftotext", {"-layout", file, "-"});
    ASSERT_EQ(text.exitCode, 0) << text.out;
    EXPECT_NE(text.out.find("Registro de Saídas"), std::string::npos);
    EXPECT_NE(text.out.find("Ação"), std::string::npos);
    EXPECT_NE(text.out.find("ROW 1200"), std::string::npos);
    EXPECT_NE(text.out.find("Folha: 050"), std::string::npos);
    EXPECT_EQ(text.out.find("Folha: 051"), std::string::npos);

    const ToolOutput fonts = RunTool("pdffonts", {file});
    ASSERT_EQ(fonts.exitCode, 0) << fonts.out;
    bool embedded = false;
    std::istringstream lines(fonts.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("LiberationSans") == std::string::npos) continue;
        // name type encoding emb sub uni object ID
        std::istringstream cols(line);
        std::vector<std::string> c{std::istream_iterator<std::string>(cols), {}};
        ASSERT_GE(c.size(), 7u) << line;
        embedded = c[c.size() - 5] == "yes";
    }
    EXPECT_TRUE(embedded) << fonts.out;

    const ToolOutput check = RunTool("qpdf", {"--check", file});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_NE(check.out.find("No syntax or stream encoding errors found"), std::string::npos)
        << check.out;

    const ToolOutput info = RunTool("pdfinfo", {file});
    if (info.exitCode == 0) {
        const size_t at = info.out.find("Pages:");
        ASSERT_NE(at, std::string::npos) << info.out;
        EXPECT_EQ(std::stoi(info.out.substr(at + 6)), 50) << info.out;
        EXPECT_NE(info.out.find("Registro de Saída"), std::string::npos) << info.out;
    }
}

TEST(ReportPdf, UnwritablePathFailsWithAMessage) {
    SyntheticReport s;
    s.AddRows(3);
    s.report.DeviceType = TppDeviceType::PDFFile;
    s.report.TextFileName = "/nonexistent-dir/x/livro.pdf";
    EXPECT_THROW(s.report.Print(), std::exception);
}

// The device owns its file: a job that fails half-way (a handler raising, as a lost
// connection does) leaves the older file of that name as it was and no temporary file.
TEST(ReportPdf, AnAbortedJobLeavesTheOlderFileAndNoTemporaryFile) {
    SyntheticReport s;
    s.AddRows(1200);
    int headers = 0;
    s.header->BeforePrint = [&headers] {
        if (++headers == 3)
            throw core::Exception("ORA-03113: end-of-file on communication channel");
    };
    QTemporaryDir dir;
    const QString file = dir.filePath("livro.pdf");
    {
        QFile older(file);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older book");
    }
    s.report.DeviceType = TppDeviceType::PDFFile;
    s.report.TextFileName = file.toStdString();
    EXPECT_THROW(s.report.Print(), core::Exception);
    QFile older(file);
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll().toStdString(), "older book");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"livro.pdf"});
}
