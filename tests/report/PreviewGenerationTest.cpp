// The preview while its pages are still being made: the records come slowly (the
// test lets them through), and the window keeps paging, zooming and answering Esc;
// cancelling keeps the pages made; closing, printing and errors stop the generation
// cleanly.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <condition_variable>
#include <mutex>

#include "ReportTestSupport.h"
#include "SyntheticReport.h"
#include "forms/U_Preview.h"
#include "report/PrinterDevice.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

using namespace vazod;
using namespace vazod::report;
using namespace vazod::report::test;
using vazod::saidas::TF_Preview;

namespace {

constexpr int kRowsPerPage = 24; // SyntheticReport

// Records that come only as the test lets them through: the layout waits before
// moving past the last record let through, until more are, or until the viewer asks
// its pages to stop (a source that notices cancellation, as a query can).
class GatedPipeline : public TppDataPipeline {
  public:
    explicit GatedPipeline(TppDataPipeline &rows) : rows_(rows) {}

    // Lets the layout read the records up to `index` (0-based): reading record
    // 24 * n finishes page n of the synthetic report.
    void Allow(int64_t index) {
        const std::lock_guard lock(mutex_);
        allowed_ = index;
        moved_.notify_all();
    }
    void StopWaitingWhen(const TppScreenDevice *screen) { screen_ = screen; }
    int64_t Moves() const { return moves_; }

    void First() override { rows_.First(); }
    void Next() override {
        std::unique_lock lock(mutex_);
        while (rows_.RecordIndex() + 1 > allowed_ && !(screen_ && screen_->CancelRequested()))
            moved_.wait_for(lock, std::chrono::milliseconds(2)); // a poll, not a measure
        ++moves_;
        rows_.Next();
    }
    bool Eof() const override { return rows_.Eof(); }
    int64_t RecordIndex() const override { return rows_.RecordIndex(); }
    void GotoRecord(int64_t index) override { rows_.GotoRecord(index); }
    core::Variant FieldValue(const std::string &field) const override {
        return rows_.FieldValue(field);
    }

  private:
    TppDataPipeline &rows_;
    std::mutex mutex_;
    std::condition_variable moved_;
    int64_t allowed_ = 0;
    const TppScreenDevice *screen_ = nullptr; // set before the pages are made
    std::atomic<int64_t> moves_{0};
};

struct SlowBook : ::testing::Test {
    SyntheticReport s;
    GatedPipeline gate{s.rows};
    TF_Preview preview;
    TppViewer &v = *preview.ppViewer1;
    ui::DialogScript script;
    int generations = 0;

    void SetUp() override {
        s.AddRows(kRowsPerPage * 40); // forty pages, when they all come
        s.report.DataPipeline = &gate;
        s.report.BeforePrint = [this] { ++generations; };
        gate.StopWaitingWhen(&v.ScreenDevice());
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(preview.NumEdit1, key, mods);
    }
    std::string Status() const { return preview.L_Status->text().toStdString(); }
    // Lets the records of `pages` pages through and waits until the window shows
    // that many made.
    void MakePages(int pages) {
        gate.Allow(int64_t{kRowsPerPage} * pages);
        ASSERT_TRUE(QTest::qWaitFor([&] { return v.PageCount() == pages; }));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return Status().find(" de " + std::to_string(pages)) != std::string::npos;
        })) << Status();
    }
};

TEST_F(SlowBook, PagesZoomsAndCancelsWhileThePagesAreMadeAndKeepsThem) {
    bool acted = false;
    script.OnNextWindow([&](QWidget *) {
        acted = true;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        MakePages(3);
        EXPECT_TRUE(v.Generating());
        EXPECT_EQ(Status(), "Página 1 de 3 (gerando...)");
        EXPECT_TRUE(preview.B_Cancelar->isVisible());

        // Page Down at the bottom of page 1 shows the top of page 2.
        Key(Qt::Key_End);
        Key(Qt::Key_PageDown);
        EXPECT_EQ(v.AbsolutePageNo(), 2);
        EXPECT_EQ(v.VertPosition(), 0);
        EXPECT_EQ(preview.NumEdit1->Value(), 2);
        // Ctrl+End: the last page made so far.
        Key(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(v.AbsolutePageNo(), 3);
        // A page not made yet shows when it arrives.
        Key(Qt::Key_End);
        Key(Qt::Key_PageDown);
        EXPECT_EQ(v.AbsolutePageNo(), 3);
        MakePages(4);
        EXPECT_TRUE(QTest::qWaitFor([&] { return v.AbsolutePageNo() == 4; }));
        EXPECT_EQ(preview.NumEdit1->Value(), 4);
        EXPECT_EQ(Status(), "Página 4 de 4 (gerando...)");

        preview.AdrockComboBox1->setCurrentIndex(1); // "Página Inteira"
        EXPECT_EQ(v.ZoomSetting(), TppZoomSetting::zsWholePage);
        EXPECT_TRUE(v.Generating());

        // Esc stops the pages; the window stays with the four made.
        Key(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !v.Generating(); }));
        EXPECT_TRUE(preview.isVisible());
        EXPECT_TRUE(v.GenerationCancelled());
        EXPECT_EQ(v.PageCount(), 4);
        // Four pages of a longer book: how far it got, and that it is cut.
        EXPECT_EQ(Status(),
                  "Página 4 de 4 (cancelado após 4 páginas: o relatório está incompleto)");
        EXPECT_FALSE(preview.B_Cancelar->isVisible());
        Key(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(v.AbsolutePageNo(), 1);
        EXPECT_EQ(Status(),
                  "Página 1 de 4 (cancelado após 4 páginas: o relatório está incompleto)");

        // Then Esc closes the window, as always.
        Key(Qt::Key_Escape);
        EXPECT_FALSE(preview.isVisible());
    });
    preview.Execute(&s.report);
    EXPECT_TRUE(acted);
    EXPECT_EQ(generations, 1);
}

TEST_F(SlowBook, CancelarOnTheStatusLineStopsThePagesBeforeOrAfterTheFirst) {
    for (const int made : {0, 2}) {
        SCOPED_TRACE(made);
        gate.Allow(0);
        script.OnNextWindow([&](QWidget *) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
            if (made > 0) MakePages(made);
            ASSERT_TRUE(QTest::qWaitFor([&] { return preview.B_Cancelar->isVisible(); }));
            preview.B_Cancelar->Click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !v.Generating(); }));
            EXPECT_EQ(v.PageCount(), made);
            EXPECT_EQ(Status(), made == 0
                                    ? "Nenhuma página (cancelado: o relatório não foi gerado)"
                                    : "Página 1 de 2 (cancelado após 2 páginas: o relatório está "
                                      "incompleto)");
            preview.B_Sair->Click();
        });
        preview.Execute(&s.report);
    }
}

TEST_F(SlowBook, ClosingWhileThePagesAreMadeStopsThemBeforeExecuteReturns) {
    script.OnNextWindow([&](QWidget *) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        MakePages(2);
        preview.B_Sair->Click();
    });
    preview.Execute(&s.report);
    // The report and its records are the caller's again: nothing reads them any more.
    EXPECT_FALSE(v.Generating());
    EXPECT_EQ(v.Report(), nullptr);
    const int64_t moves = gate.Moves();
    s.rows.First(); // the caller goes on with its data (a race here, were the thread alive)
    EXPECT_EQ(gate.Moves(), moves);
    EXPECT_EQ(v.PageCount(), 2);
}

TEST_F(SlowBook, PrintingFromThePreviewStopsItsPagesFirst) {
    auto &dialog = TppPrinterDevice::PrintDialog();
    const auto saved = dialog;
    bool generatingWhenAsked = true;
    dialog = [&](QPrinter &, bool) {
        generatingWhenAsked = v.Generating();
        return false; // cancelled
    };
    script.OnNextWindow([&](QWidget *) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        MakePages(1);
        Key(Qt::Key_P, Qt::ControlModifier);
        EXPECT_FALSE(generatingWhenAsked);
        EXPECT_EQ(v.PageCount(), 1);
        EXPECT_TRUE(v.GenerationCancelled());
        preview.B_Sair->Click();
    });
    preview.Execute(&s.report);
    dialog = saved;
}

// A pipeline that fails moving past its fifth record.
// Fails when the layout moves past record `failAt`.
class FailingPipeline : public GatedPipeline {
  public:
    FailingPipeline(TppDataPipeline &rows, int64_t failAt) : GatedPipeline(rows), failAt_(failAt) {}
    void Next() override {
        if (RecordIndex() == failAt_) throw core::EDatabaseError("the connection was lost");
        GatedPipeline::Next();
    }

  private:
    int64_t failAt_;
};

// The error is shown, and the preview closes by itself: it would otherwise stay open
// on what is not the report ("Gerando página 1..." for ever), and printing from it
// would only fail again. Before it closes, the status says the report could not be made.
TEST(PreviewGeneration, AnErrorWhileThePagesAreMadeIsShownAndThePreviewCloses) {
    // The error before the first page is made, or after two.
    for (const int64_t failAt : {4, 2 * kRowsPerPage + 4}) {
        SCOPED_TRACE(failAt);
        SyntheticReport s;
        s.AddRows(200);
        FailingPipeline failing(s.rows, failAt);
        failing.Allow(200);
        s.report.DataPipeline = &failing;
        std::vector<std::string> errors, statuses;
        TF_Preview preview;
        ui::Application().OnException = [&](const std::exception &e) {
            errors.push_back(e.what());
            statuses.push_back(preview.ppViewer1->Status());
        };
        ui::DialogScript script;
        bool closedByItself = false;
        script.OnNextWindow([&](QWidget *) {
            closedByItself = QTest::qWaitFor([&] { return !preview.isVisible(); });
            if (!closedByItself) preview.B_Sair->Click();
        });
        preview.Execute(&s.report);
        ui::Application().OnException = nullptr;
        EXPECT_TRUE(closedByItself);
        EXPECT_FALSE(preview.ppViewer1->Generating());
        EXPECT_TRUE(preview.ppViewer1->GenerationFailed());
        EXPECT_EQ(errors, std::vector<std::string>{"the connection was lost"});
        ASSERT_EQ(statuses.size(), 1u);
        EXPECT_EQ(statuses[0], failAt == 4
                                   ? "Nenhuma página: o relatório não pôde ser gerado"
                                   : "Página 1 de 2 (erro após 2 páginas: o relatório não pôde ser "
                                     "gerado inteiro)");
    }
}

} // namespace
