// The register's preview of a long period on a demo stand-in: the preview opens on
// the first days' documents, its first pages show, and once the whole period is read
// every page is as a preview of the whole period makes it, none of those shown
// having changed. A short period is read whole at once.
#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "RegisterCompanies.h"
#include "RegisterWindowSupport.h"
#include "TempDir.h"
#include "generator/StandIn.h"
#include "outputs_register/OutputsRegister.h"
#include "report/HeadStart.h"
#include "report/PageCodec.h"
#include "report/Viewer.h"

using namespace vazod;
using namespace vazod::saidas;

namespace {

// 4,000 documents over six months: each consolidated company has from about five to
// a dozen a day.
class RegisterHeadStart : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new vazod::test::TempDir;
        hostdb::StandInOptions options;
        options.documents = 4000;
        hostdb::CreateStandIn(dir_->path(), options);
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    struct Preview {
        bool headStart = false;
        int headPages = 0; // shown while the whole period was read
        int replaced = -1;
        std::vector<QByteArray> pages;
    };
    // The preview as its window makes it: a viewer generating off this thread.
    static Preview Previewed(TOutputsRegister &book, const RegisterParameters &p) {
        Preview shown;
        book.Preview(p, [&](report::TppReport &r) {
            shown.headStart = r.HeadStart != nullptr;
            report::TppViewer viewer;
            if (r.HeadStart)
                r.HeadStart->ReadWhole = [&, read = r.HeadStart->ReadWhole] {
                    shown.headPages = viewer.PageCount();
                    read();
                };
            viewer.SetReport(&r);
            viewer.Generate();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer.Generating(); }, 60000));
            shown.replaced = viewer.ScreenDevice().ReplacedPages();
            for (int i = 0; i < viewer.PageCount(); ++i)
                shown.pages.push_back(report::EncodePage(viewer.ScreenDevice().PageAt(i)));
            viewer.SetReport(nullptr);
        });
        return shown;
    }

    static inline vazod::test::TempDir *dir_ = nullptr;
    saidas::test::HostSession session{dir_->path()};
};

TEST_F(RegisterHeadStart, ThePagesShownFirstAreTheWholePeriodsFirstPages) {
    int headStarts = 0;
    for (const bench::Company &c : bench::VisibleCompanies()) {
        SCOPED_TRACE(c.codigo + " (" + c.agrupadas + ")");
        const RegisterParameters p = bench::WholePeriod(c);
        TOutputsRegister book;
        book.HeadStartRecords = 400; // a month or so of this stand-in, ten pages
        const Preview head = Previewed(book, p);
        book.HeadStartRecords = 0;
        const Preview whole = Previewed(book, p);
        EXPECT_FALSE(whole.headStart);
        EXPECT_TRUE(head.pages == whole.pages);
        // A company with a few documents a day is read whole at once.
        if (!head.headStart) continue;
        ++headStarts;
        EXPECT_EQ(head.headPages, 4);
        EXPECT_EQ(head.replaced, 0);
        EXPECT_GT(whole.pages.size(), 10u);
    }
    EXPECT_GE(headStarts, 3);
}

// Esc while the whole period is read interrupts its statement and keeps the head's
// pages; printing from the preview then reads the whole period on the same
// connection, and prints every page of it.
TEST_F(RegisterHeadStart, ACancelledReadKeepsTheHeadPagesAndPrintingReadsTheWhole) {
    const RegisterParameters p = bench::WholePeriod(bench::VisibleCompanies().front());
    TOutputsRegister book;
    book.HeadStartRecords = 400;
    const Preview whole = [&] {
        book.HeadStartRecords = 0;
        Preview w = Previewed(book, p);
        book.HeadStartRecords = 400;
        return w;
    }();
    bool cancelled = false;
    int kept = 0;
    std::vector<QByteArray> printed;
    book.Preview(p, [&](report::TppReport &r) {
        ASSERT_NE(r.HeadStart, nullptr);
        report::TppViewer viewer;
        // Esc as the read starts: the connection is interrupted, so its statements fail.
        r.HeadStart->ReadWhole = [&, read = r.HeadStart->ReadWhole] {
            viewer.CancelGeneration();
            read();
        };
        viewer.SetReport(&r);
        viewer.Generate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.Generating(); }, 60000));
        cancelled = viewer.GenerationCancelled();
        kept = viewer.PageCount();
        viewer.SetReport(nullptr);
        report::TppScreenDevice device;
        r.PrintToDevice(device);
        for (int i = 0; i < device.PageCount(); ++i)
            printed.push_back(report::EncodePage(device.PageAt(i)));
    });
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(kept, 4);
    EXPECT_TRUE(printed == whole.pages);
}

TEST_F(RegisterHeadStart, AShortPeriodOrARunWithTermsIsReadWhole) {
    const bench::Company c = bench::VisibleCompanies().front();
    RegisterParameters p = bench::WholePeriod(c);
    TOutputsRegister book;
    book.HeadStartRecords = 150;
    p.dataFinal = p.dataInicial + 6; // a week: not enough documents for the head
    EXPECT_FALSE(Previewed(book, p).headStart);
    p = bench::WholePeriod(c);
    p.imprimirTermos = true; // the opening term counts the book's sheets first
    EXPECT_FALSE(Previewed(book, p).headStart);
}

} // namespace
