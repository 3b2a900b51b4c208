// The register's preview from its window: a wait cursor and a status text from the
// click until the preview opens, on every path; the preview's pages made while its
// window answers, and stopped before the register closes its queries.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "RegisterWindowFixture.h"
#include "db/TDatabase.h"
#include "dbe/Connection.h"
#include "forms/U_Preview.h"

using namespace vazod;
using namespace vazod::saidas;
using vazod::saidas::test::FillValidRun;
using vazod::saidas::test::Window;

namespace {

class RegisterPreview : public vazod::saidas::test::RegisterWindow {
  protected:
    bool Waiting() const {
        const QCursor *cursor = QApplication::overrideCursor();
        return cursor && cursor->shape() == Qt::WaitCursor;
    }
    std::string WaitText() const {
        const auto *label = window->findChild<QLabel *>("L_Aguarde");
        return label ? label->text().toStdString() : "";
    }
};

TEST_F(RegisterPreview, TheWindowWaitsFromTheClickUntilThePreviewOpens) {
    Window &w = Open();
    FillValidRun(w);
    bool waitedUntilThePreview = false;
    TF_Print_Form5::PreviewRunner() = [&](QObject *, report::TppReport *) {
        waitedUntilThePreview = Waiting() && WaitText() == "Preparando a visualização...";
    };
    Preview();
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(waitedUntilThePreview);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(WaitText(), "");

    // A validation message shows without the wait, and the wait ends with it.
    w.NumLivro->clear();
    bool waitingAtTheMessage = true;
    script.OnNextWindow([&](QWidget *box) {
        waitingAtTheMessage = Waiting();
        if (auto *dialog = qobject_cast<QDialog *>(box))
            dialog->accept();
        else
            box->close();
    });
    Preview();
    EXPECT_FALSE(waitingAtTheMessage);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(WaitText(), "");
}

// A long period's queries: the box shows over the window, and "Cancelar" interrupts
// the statement running on the window's connection. Nothing is previewed or reported,
// the wait ends, and the next click runs on the same connection.
TEST_F(RegisterPreview, CancellingTheQueriesStopsTheStatementAndTheNextRunWorks) {
    Window &w = Open();
    FillValidRun(w);
    const auto runQueries = w.Registro.RunQueries;
    ASSERT_TRUE(runQueries) << "the window runs its queries with a way to cancel";
    // After the register's own queries, a statement that runs for minutes unless stopped.
    w.Registro.RunQueries = [&](const std::function<void()> &queries) {
        runQueries([&] {
            queries();
            db::TDatabase::ForAlias("Data_Base")
                .Connection()
                ->ExecuteNative("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                "WHERE x < 2000000000) SELECT count(*) FROM c");
        });
    };
    bool boxShown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == "WorkBox" && top->isVisible()) {
                boxShown = true;
                poll.stop();
                top->findChild<QPushButton *>("WorkBoxCancel")->click();
            }
    });
    poll.start(20);
    bool previewed = false;
    TF_Print_Form5::PreviewRunner() = [&](QObject *, report::TppReport *) { previewed = true; };
    Preview();
    EXPECT_TRUE(boxShown);
    EXPECT_FALSE(previewed);
    // The window has the keyboard back, its shortcuts included.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 1000));
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(Waiting());

    w.Registro.RunQueries = runQueries;
    Preview();
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RegisterPreview, ThePreviewOpensWithoutTheWaitAndItsPagesComeWhileItAnswers) {
    Window &w = Open();
    FillValidRun(w);
    bool acted = false;
    script.OnNextWindow([&](QWidget *shown) {
        auto *p = dynamic_cast<TF_Preview *>(shown);
        ASSERT_NE(p, nullptr);
        acted = true;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Waiting(); }));
        EXPECT_EQ(WaitText(), "");
        EXPECT_TRUE(QTest::qWaitFor([p] { return p->Executed && !p->ppViewer1->Generating(); }));
        EXPECT_GE(p->ppViewer1->PageCount(), 1);
        EXPECT_EQ(p->L_Status->text().toStdString().rfind("Página 1 de ", 0), 0u);
        p->B_Sair->Click();
    });
    Preview();
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(acted);
    EXPECT_FALSE(Waiting());
}

} // namespace
