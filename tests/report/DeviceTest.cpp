// The screen device keeps compact pages that come back unchanged; the printer
// device prints through QPrinter and honours a cancelled print dialog.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include "ReportTestSupport.h"
#include "SyntheticReport.h"
#include "core/Exceptions.h"
#include "report/PageCodec.h"
#include "report/PrinterDevice.h"
#include "report/ReportPrinter.h"
#include "report/ScreenDevice.h"

using namespace vazod;
using namespace vazod::report;
using namespace vazod::report::test;

// Runs small synthetic reports through the screen and printer devices and compares what arrives
// with a reference or with the file on disk. Print() picks its target from the report's
// DeviceType, while PrintToDevice names one directly and so supplies the reference pages. The
// printer tests send QPrinter's output to a PDF in a temporary directory, where the file's
// presence, size or content tells whether a job ran.
TEST(ReportDevices, ScreenDeviceKeepsEveryPageAsMade) {
    SyntheticReport s;
    s.AddRows(100);
    s.detail->Add<TppShape>("frame").SetBounds(0, 0, 190, 10);
    CollectingDevice reference;
    s.report.PrintToDevice(reference);

    TppScreenDevice screen;
    int changes = 0;
    screen.OnChange = [&] { ++changes; };
    s.report.AttachDevice(&screen);
    s.report.Print(); // DeviceType "Screen": the attached device
    ASSERT_EQ(screen.PageCount(), static_cast<int>(reference.pages.size()));
    // One call for each page and two more for the job: 100 rows at 24 a page make 5 pages and 7
    // calls.
    EXPECT_EQ(changes, screen.PageCount() + 2);
    EXPECT_FALSE(screen.Generating());
    for (int i = 0; i < screen.PageCount(); ++i) {
        const Page p = screen.PageAt(i);
        const Page &q = reference.pages[i];
        EXPECT_EQ(p.PlainText(), q.PlainText());
        ASSERT_EQ(p.texts.size(), q.texts.size());
        EXPECT_EQ(p.texts.back().originX, q.texts.back().originX);
        EXPECT_EQ(p.texts.back().baselineY, q.texts.back().baselineY);
        EXPECT_EQ(p.rects.size(), q.rects.size());
        EXPECT_EQ(p.fonts, q.fonts);
        // PageAt counts from 0, the page's own number from 1.
        EXPECT_EQ(p.absolutePageNo, i + 1);
    }
    // A page of 24 rows, 24 frames, header and footer keeps under 2 KB.
    EXPECT_LT(screen.StoredBytes() / screen.PageCount(), 2048u);
    // DeviceType still says Screen, but with no device attached Print has nowhere to go and
    // throws.
    s.report.DetachDevice(&screen);
    EXPECT_THROW(s.report.Print(), core::Exception);
}

TEST(ReportDevices, PrinterDevicePrintsEveryPageAndRespectsACancelledDialog) {
    QTemporaryDir dir;
    const QString file = dir.filePath("printed.pdf");
    SyntheticReport s;
    s.AddRows(60);
    s.report.DeviceType = TppDeviceType::Printer;
    InstallPrinterDevice();
    PrinterOf(s.report).setOutputFormat(QPrinter::PdfFormat);
    PrinterOf(s.report).setOutputFileName(file);

    // A reference to the hook the device class itself uses, so assigning to it replaces the
    // dialog. The replacements capture the local counter, which is why the saved hook is put back
    // at the end.
    auto &dialog = TppPrinterDevice::PrintDialog();
    const auto saved = dialog;
    int asked = 0;
    // The comma operator counts the call and then answers false, which stands for Cancel.
    dialog = [&](QPrinter &, bool) { return ++asked, false; };
    s.report.Print();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFileInfo::exists(file)); // cancelled: nothing printed

    dialog = [&](QPrinter &, bool) { return ++asked, true; };
    s.report.Print();
    EXPECT_EQ(asked, 2);
    EXPECT_GT(QFileInfo(file).size(), 1000);

    s.report.ShowPrintDialog = false;
    // Removes the earlier output, so the file found below must come from the run without a dialog.
    QFile::remove(file);
    s.report.Print();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(QFileInfo::exists(file));
    dialog = saved;
}

// Printing to a file (as the print dialog offers) owns its file like the PDF device:
// an aborted job leaves the older file as it was and no temporary file.
TEST(ReportDevices, PrintingToAFileIsWholeOrLeavesTheOlderFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath("printed.pdf");
    {
        QFile older(file);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older book");
    }
    SyntheticReport s;
    // Enough rows for several pages, so the handler below throws at the second header, when the
    // job is already under way.
    s.AddRows(200);
    s.report.DeviceType = TppDeviceType::Printer;
    s.report.ShowPrintDialog = false;
    InstallPrinterDevice();
    PrinterOf(s.report).setOutputFormat(QPrinter::PdfFormat);
    PrinterOf(s.report).setOutputFileName(file);
    int headers = 0;
    s.header->BeforePrint = [&headers] {
        if (++headers == 2)
            throw core::Exception("ORA-03113: end-of-file on communication channel");
    };
    EXPECT_THROW(s.report.Print(), core::Exception);
    QFile older(file);
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll().toStdString(), "older book");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"printed.pdf"});
    // The printer object is used again by the next Print, so the aborted job must leave its target
    // name as it was.
    EXPECT_EQ(PrinterOf(s.report).outputFileName(), file);

    s.header->BeforePrint = nullptr;
    s.report.Print();
    // The older content was 10 bytes long, so this size shows that the new job replaced it.
    EXPECT_GT(QFileInfo(file).size(), 1000);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"printed.pdf"});
}
