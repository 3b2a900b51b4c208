// Message boxes, modal windows and ownership by the library's Application.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "QtTestEnvironment.h"
#include "ui/Application.h"
#include "ui/Beep.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

using namespace vazod;
using ui::TMsgDlgBtn;
using ui::TMsgDlgType;

namespace {

TEST(Dialogs, QueuedAnswersAreReturnedInOrderAndTextsRecorded) {
    ui::DialogScript script;
    script.QueueAnswer(ui::mrNo);
    script.QueueAnswer(ui::mrCancel);
    // Both queued answers differ from the box's default button (Yes here, OK in the next), so a
    // box that ignored the queue would fail.
    EXPECT_EQ(ui::MessageDlg("Continuar?", TMsgDlgType::mtConfirmation,
                             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}),
              ui::mrNo);
    EXPECT_EQ(
        ui::MessageDlg("Gravar?", TMsgDlgType::mtWarning, {TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbOK}),
        ui::mrCancel);
    // Nothing queued: the default button (OK or Yes) answers.
    EXPECT_EQ(
        ui::MessageDlg("Sim?", TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbNo, TMsgDlgBtn::mbYes}),
        ui::mrYes);
    ASSERT_EQ(script.Messages().size(), 3u);
    EXPECT_EQ(script.Messages()[0].Caption, "Confirm");
    EXPECT_EQ(script.Messages()[1].Caption, "Warning");
    // Buttons are shown in their fixed order whatever order the caller gave.
    EXPECT_EQ(script.Messages()[1].Buttons,
              (ui::TMsgDlgButtons{TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}));
}

TEST(Dialogs, AWindowActionActsOnTheRealBoxAndItsButtonTextsFollowTheTable) {
    ui::DialogScript script;
    // The texts are shared by all boxes, so a copy is kept and put back once the box has closed.
    ui::TMsgDlgTexts saved = ui::MsgDlgTexts();
    ui::MsgDlgTexts().Buttons[1] = "&Não";
    QStringList seenButtons;
    script.OnNextWindow([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        // A failed ASSERT inside the lambda leaves only the lambda; the test itself goes on to the
        // expectations below.
        ASSERT_NE(box, nullptr);
        for (QAbstractButton *b : box->buttons())
            seenButtons << b->text();
        // The texts were collected in a loop of their own, before this click answers the box.
        // Clicking the renamed button must still give mrNo, as the text changes but not the
        // result.
        for (QAbstractButton *b : box->buttons())
            if (b->text() == "&Não") b->click();
    });
    const int answer = ui::MessageDlg("Excluir?", TMsgDlgType::mtConfirmation,
                                      {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo});
    // Restored before the expectations, so a failing one cannot leave the changed text to later
    // tests.
    ui::MsgDlgTexts() = saved;
    EXPECT_EQ(answer, ui::mrNo);
    EXPECT_EQ(seenButtons, (QStringList{"&Yes", "&Não"}));
    EXPECT_EQ(script.LastMessage(), "Excluir?");
}

TEST(Dialogs, ABoxIsWideEnoughForItsCaption) {
    ui::DialogScript script;
    const ui::TMsgDlgTexts saved = ui::MsgDlgTexts();
    // Entry 2 is the caption that the mtInformation box below shows; the message itself is kept
    // very short so that only the caption can call for a wide box.
    ui::MsgDlgTexts().Captions[2] = "Informação importante sobre o livro de saídas";
    int width = 0, captionWidth = 0;
    script.OnNextWindow([&](QWidget *w) {
        width = w->width();
        // Measured in the font of the MDI title bar rather than the box's own, and inside the
        // action, while the window still exists.
        captionWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                           .horizontalAdvance(w->windowTitle());
        w->close();
    });
    ui::MessageDlg("Ok.", TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
    ui::MsgDlgTexts() = saved;
    // Guards the next check: with a short caption, a box of ordinary width would pass without
    // having been widened. A caption 300 pixels wide needs a box of at least 400.
    EXPECT_GT(captionWidth, 200);
    EXPECT_GE(width, captionWidth + 100);
}

// The control focused when a window opens shows its focus frame at once, as after
// a Tab (the style draws the frame only after a keyboard focus change).
TEST(Dialogs, AShownWindowDrawsTheFocusFrameFromTheStart) {
    ui::DialogScript script;
    ui::TForm form;
    bool keyboardFocus = false;
    script.OnNextWindow([&](QWidget *w) {
        // Read while the window is open; setting the modal result afterwards is what lets
        // ShowModal return.
        keyboardFocus = w->testAttribute(Qt::WA_KeyboardFocusChange);
        form.SetModalResult(ui::mrOk);
    });
    form.ShowModal();
    EXPECT_TRUE(keyboardFocus);
}

TEST(Dialogs, ABoxTheActionLeavesOpenAnswersLikeEsc) {
    ui::DialogScript script;
    // The action neither clicks nor closes, so the box is still open when it returns. The expected
    // mrCancel also differs from mrYes, the answer of the default button.
    script.OnNextWindow([](QWidget *) {});
    EXPECT_EQ(ui::MessageDlg("?", TMsgDlgType::mtConfirmation,
                             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}),
              ui::mrCancel);
}

TEST(Dialogs, ShowModalRunsTheActionInsideTheLoopAndReturnsTheModalResult) {
    ui::DialogScript script;
    ui::TForm form;
    form.setObjectName("F_Teste");
    bool visibleInside = false;
    script.OnNextWindow([&](QWidget *w) {
        // Stored in a local because the form is hidden again by the time ShowModal returns.
        visibleInside = w->isVisible();
        form.SetModalResult(ui::mrOk);
    });
    EXPECT_EQ(form.ShowModal(), ui::mrOk);
    EXPECT_TRUE(visibleInside);
    EXPECT_FALSE(form.isVisible());
    // Windows are recorded under their object name; checked here, before the second ShowModal, so
    // just one entry is expected.
    EXPECT_EQ(script.Windows(), std::vector<std::string>{"F_Teste"});
    // No action queued: the scripted window closes at once, as a cancelled one.
    EXPECT_EQ(form.ShowModal(), ui::mrCancel);
}

TEST(Dialogs, BeepIsCounted) {
    // Compared with the count before, since earlier tests in the same process may have beeped.
    const int before = ui::BeepCount();
    ui::Beep();
    EXPECT_EQ(ui::BeepCount(), before + 1);
}

TEST(ApplicationObject, OwnsWindowsAndFreesThemNewestFirstRunningOnDestroy) {
    // The OnDestroy handlers hold a reference to this list, so it has to outlive the forms;
    // FreeOwned below sees to that.
    std::vector<std::string> order;
    auto makeForm = [&](const char *name) {
        auto *form = new ui::TForm;
        form->setObjectName(name);
        form->OnDestroy = [&order, name](QObject *) { order.emplace_back(name); };
        return ui::Application().Own(form);
    };
    // The application object is shared between tests, so counts are taken relative to what it
    // already owns.
    const std::size_t before = ui::Application().OwnedCount();
    // A QPointer turns null when its object is deleted, which lets the test check for deletion
    // without touching freed memory.
    QPointer<ui::TForm> first = makeForm("F_Primeiro");
    QPointer<ui::TForm> second = makeForm("F_Segundo");
    auto *gone = makeForm("F_Liberado");
    gone->Free(); // freed by its user before the owner: no double free
    // Three forms were handed over and one has been freed, which leaves two more than before.
    EXPECT_EQ(ui::Application().OwnedCount(), before + 2);
    ui::Application().FreeOwned();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    // F_Liberado comes first because Free ran its handler before FreeOwned was called; the other
    // two follow in reverse order of creation.
    EXPECT_EQ(order, (std::vector<std::string>{"F_Liberado", "F_Segundo", "F_Primeiro"}));
}

TEST(ApplicationObject, HiddenMainWindowIsMadeOnceAndStaysHidden) {
    QWidget *main = ui::Application().CreateHiddenMainWindow();
    // The same pointer shows that the second call made no new window.
    EXPECT_EQ(ui::Application().CreateHiddenMainWindow(), main);
    EXPECT_EQ(ui::Application().MainWindow(), main);
    EXPECT_FALSE(main->isVisible());
    EXPECT_NE(QCoreApplication::instance(), nullptr);
}

TEST(ApplicationObject, CreateFormFreesAFormWhoseOnCreateFails) {
    struct Failing : ui::TForm {
        Failing() {
            // The constructor only installs the handler and succeeds, so the exception comes
            // later, when the finished form's OnCreate runs.
            OnCreate = [](QObject *) { throw std::runtime_error("create failed"); };
        }
    };
    const std::size_t before = ui::Application().OwnedCount();
    EXPECT_THROW(ui::CreateForm<Failing>(), std::runtime_error);
    // An unchanged count shows that the failed form is not left with the application.
    EXPECT_EQ(ui::Application().OwnedCount(), before);
}

} // namespace
