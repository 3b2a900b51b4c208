// A preview's head start: the pages of the period's head show while the whole is
// read (slowly, as the test lets it), then the pages are made again from the whole
// and end exactly as a plain generation's. Cancelling the read interrupts it and
// keeps the head pages; printing afterwards reads the whole first.
#include <gtest/gtest.h>

#include <QTest>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "SyntheticReport.h"
#include "report/HeadStart.h"
#include "report/PageCodec.h"
#include "report/ScreenDevice.h"
#include "report/Viewer.h"

using namespace vazod;
using namespace vazod::report;
using namespace vazod::report::test;

namespace {

constexpr int kRowsPerPage = 24; // SyntheticReport
constexpr int kWholePages = 40;

std::vector<QByteArray> PagesOf(const TppScreenDevice &screen) {
    std::vector<QByteArray> pages;
    for (int i = 0; i < screen.PageCount(); ++i)
        pages.push_back(EncodePage(screen.PageAt(i)));
    return pages;
}

// The report's data holds `headRows`; reading the whole adds the rest once the test
// lets it (or fails when interrupted meanwhile, as a statement does).
struct HeadStartBook : ::testing::Test {
    SyntheticReport s;
    TppViewer v;
    std::shared_ptr<TppHeadStart> head = std::make_shared<TppHeadStart>();
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false, interrupted = false;
    int interrupts = 0, resumes = 0, readsHere = 0;
    std::function<void()> alsoOnRead; // what else the whole changes

    void Start(int headRows, int pageLimit) {
        s.AddRows(headRows);
        head->PageLimit = pageLimit;
        head->ReadWhole = [this, headRows] {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return released || interrupted; });
            if (interrupted) throw std::runtime_error("interrupted");
            AddTheRest(headRows);
        };
        head->ReadWholeHere = [this, headRows] {
            ++readsHere;
            AddTheRest(headRows);
        };
        head->Interrupt = [this] {
            const std::lock_guard lock(mutex);
            interrupted = true;
            ++interrupts;
            changed.notify_all();
        };
        head->Resume = [this] {
            const std::lock_guard lock(mutex);
            interrupted = false;
            ++resumes;
        };
        s.report.HeadStart = head;
        v.SetReport(&s.report);
        v.Generate();
    }
    void AddTheRest(int headRows) {
        s.rows.First();
        for (int i = headRows + 1; i <= kRowsPerPage * kWholePages; ++i)
            s.rows.AddRow({core::Variant::FromInteger(0), core::Variant::FromString(RowName(i)),
                           core::Variant::FromDouble(1), core::Variant::FromString("")});
        if (alsoOnRead) alsoOnRead();
    }
    void Release() {
        const std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
    // The pages the whole makes without a head start.
    std::vector<QByteArray> PlainPages() {
        s.report.HeadStart = nullptr;
        TppScreenDevice plain;
        s.report.PrintToDevice(plain);
        return PagesOf(plain);
    }
};

TEST_F(HeadStartBook, TheHeadPagesShowWhileTheWholeIsReadThenTheWholeKeepsThem) {
    Start(kRowsPerPage * 12, 5);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return v.Status() == "Página 1 de 5 (consultando o período inteiro...)";
    })) << v.Status();
    EXPECT_EQ(v.PageCount(), 5);
    EXPECT_TRUE(v.Generating());
    v.NextPage();
    EXPECT_EQ(v.AbsolutePageNo(), 2);

    Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v.Generating(); }));
    EXPECT_FALSE(v.GenerationCancelled());
    EXPECT_EQ(v.PageCount(), kWholePages);
    EXPECT_EQ(v.ScreenDevice().ReplacedPages(), 0);
    EXPECT_FALSE(v.ScreenDevice().Provisional());
    EXPECT_TRUE(head->WholeRead());
    EXPECT_EQ(v.Status(), "Página 2 de 40");
    EXPECT_EQ(PagesOf(v.ScreenDevice()), PlainPages());
}

// What the whole changes on every page (here the header) replaces the head's pages.
TEST_F(HeadStartBook, HeadPagesThatComeOutOtherwiseAreReplaced) {
    alsoOnRead = [this] {
        static_cast<TppLabel *>(s.report.FindComponent("lblHeader"))->Caption = "HEADER 2";
    };
    v.resize(400, 500);
    v.show();
    Start(kRowsPerPage * 12, 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.PageCount() == 5; }));
    QTest::qWait(20);
    const QImage headPage = v.grab().toImage();
    Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v.Generating(); }));
    EXPECT_EQ(v.ScreenDevice().ReplacedPages(), 5);
    EXPECT_EQ(PagesOf(v.ScreenDevice()), PlainPages());
    // The page on the screen is the new one.
    QTest::qWait(20);
    EXPECT_NE(v.grab().toImage(), headPage);
}

// A head that runs out before its pages are made shows none: its last pages end
// where the head ends, not as the whole goes on.
TEST_F(HeadStartBook, AHeadTooShortForItsPagesShowsNone) {
    Start(kRowsPerPage * 3, 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Status() == "Gerando página 1..."; }));
    QTest::qWait(50);
    EXPECT_EQ(v.PageCount(), 0);
    Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v.Generating(); }));
    EXPECT_EQ(PagesOf(v.ScreenDevice()), PlainPages());
}

TEST_F(HeadStartBook, CancellingTheReadInterruptsItKeepsTheHeadPagesAndPrintingReadsTheWhole) {
    Start(kRowsPerPage * 12, 5);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return v.Status() == "Página 1 de 5 (consultando o período inteiro...)"; }));
    v.CancelGeneration();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v.Generating(); }));
    EXPECT_TRUE(v.GenerationCancelled());
    EXPECT_EQ(interrupts, 1);
    EXPECT_EQ(resumes, 1); // the connection serves the next statements
    EXPECT_EQ(v.PageCount(), 5);
    EXPECT_EQ(v.Status(), "Página 1 de 5 (cancelado após 5 páginas: o relatório está incompleto)");
    EXPECT_FALSE(head->WholeRead());

    // Any other printing of the report prints the whole period.
    TppScreenDevice printed;
    s.report.PrintToDevice(printed);
    EXPECT_EQ(readsHere, 1);
    EXPECT_EQ(printed.PageCount(), kWholePages);
    EXPECT_EQ(PagesOf(printed), PlainPages());
}

// Esc before the head's pages are made stops there: the read is never started.
TEST_F(HeadStartBook, ACancelBeforeTheReadStartsSkipsIt) {
    head->ReadWhole = [] { FAIL() << "read after the cancel"; };
    s.AddRows(kRowsPerPage * 12);
    s.report.HeadStart = head;
    head->Cancel();
    EXPECT_THROW(head->ReadWholeOnGeneration(), EGenerationCancelled);
    head->ClearCancel(); // the next generation's
    bool read = false;
    head->ReadWhole = [&] { read = true; };
    head->ReadWholeOnGeneration();
    EXPECT_TRUE(read);
    EXPECT_TRUE(head->WholeRead());
}

} // namespace
