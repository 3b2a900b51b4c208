// The print form base: guarded preview and print clicks, translation, preview seam.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QPointer>

#include "QtTestEnvironment.h"
#include "core/Exceptions.h"
#include "forms/C_Print_Form5.h"
#include "forms/NumEdit.h"
#include "forms/U_Preview.h"
#include "i18n/LangDispatcher.h"
#include "report/Report.h"
#include "ui/Application.h"

using namespace vazod;
using saidas::TF_Print_Form5;

namespace {

// A report window that binds both buttons to one handler, as the outputs register does.
class ReportWindow : public TF_Print_Form5 {
  public:
    // Both handlers pass their sender on, so Imprimir can tell preview from print although it is
    // shared.
    ReportWindow() {
        B_Visualiza->OnClick = [this](QObject *s) { Imprimir(s); };
        B_Imprime->OnClick = [this](QObject *s) { Imprimir(s); };
        SetClientSize(481, 199);
        field = new QLineEdit(this);
        field->setGeometry(10, 60, 100, 22);
    }
    // The sender and the focus are recorded before the body runs, so they are kept even when the
    // body throws.
    void Imprimir(QObject *sender) {
        senders.push_back(sender);
        focusedWhileRunning = QApplication::focusWidget();
        if (body) body();
    }
    std::vector<QObject *> senders;
    std::function<void()> body;
    QWidget *focusedWhileRunning = nullptr;
    QLineEdit *field;
};

class PrintFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Exceptions thrown by a click handler end up here as text, so a test can also prove that
        // nothing was reported.
        ui::Application().OnException = [this](const std::exception &e) {
            errors.push_back(e.what());
        };
        window.DoCreate();
        ASSERT_TRUE(test::ShowActive(window));
        // A focused field is needed to show that a click takes the focus away.
        window.field->setFocus();
    }
    // The application object outlives the fixture, and the handler captures this, so it must be
    // removed.
    void TearDown() override { ui::Application().OnException = nullptr; }
    ReportWindow window;
    std::vector<std::string> errors;
};

// Clearing the focus first lets a field finish its leave handling, such as a range check, before
// the report handler runs.
TEST_F(PrintFormTest, TheConcreteHandlerRunsWithItsButtonAfterTheFocusWasCleared) {
    window.B_Imprime->click();
    window.B_Visualiza->click();
    EXPECT_EQ(window.senders, (std::vector<QObject *>{window.B_Imprime, window.B_Visualiza}));
    EXPECT_EQ(window.focusedWhileRunning, nullptr);
    EXPECT_FALSE(window.BotaoClicado);
    EXPECT_TRUE(errors.empty());
}

// While the first click runs, BotaoClicado is true and both inner clicks are turned away. Only the
// outer one is recorded, so the count is 1.
TEST_F(PrintFormTest, ASecondActivationWhileOneRunsIsRefusedSilently) {
    bool flagInside = false;
    window.body = [&] {
        flagInside = window.BotaoClicado;
        window.body = nullptr;
        window.B_Imprime->click(); // re-entry from the handler's own message processing
        window.B_Visualiza->click();
        ui::Application().ProcessMessages();
    };
    window.B_Imprime->click();
    EXPECT_TRUE(flagInside);
    EXPECT_EQ(window.senders.size(), 1u);
    EXPECT_TRUE(errors.empty()); // a silent abort: nothing shown
    EXPECT_FALSE(window.BotaoClicado);
}

TEST_F(PrintFormTest, AfterTheHandlerFailsTheFlagIsResetAndTheNextClickRuns) {
    // The flag has to be reset on the exception path as well, or every later click would be
    // refused as a second activation.
    window.body = [] { throw core::EDatabaseError("ORA-01403: nenhum dado encontrado", 1403); };
    window.B_Visualiza->click();
    EXPECT_EQ(errors, std::vector<std::string>{"ORA-01403: nenhum dado encontrado"});
    EXPECT_FALSE(window.BotaoClicado);
    window.body = nullptr;
    window.B_Visualiza->click();
    EXPECT_EQ(window.senders.size(), 2u);
}

TEST_F(PrintFormTest, AFailingRangeCheckTakesTheFocusBackButTheClickGoesOn) {
    auto *number = new saidas::TNumEdit(&window, "edtFolha");
    number->setGeometry(10, 90, 100, 22);
    // Children added to a window that is already visible stay hidden until shown, and a hidden
    // widget cannot take the focus.
    number->show();
    number->SetMinValue(1);
    number->SetMaxValue(9999);
    number->setFocus();
    // 0 is below the minimum of 1, so the check fails once the click clears the focus. The handler
    // still runs once, and the number field ends up focused.
    number->SetValue(0);
    int outOfRange = 0;
    number->OnOutOfRange = [&](QObject *) { ++outOfRange; };
    window.B_Imprime->click();
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(window.senders.size(), 1u);
    EXPECT_TRUE(number->hasFocus());
}

TEST(PrintFormBase, WithoutAHandlerOfItsOwnTheClickOnlyClearsTheFocus) {
    TF_Print_Form5 form;
    form.DoCreate();
    auto *field = new QLineEdit(&form);
    field->setGeometry(10, 60, 100, 22);
    ASSERT_TRUE(test::ShowActive(form));
    field->setFocus();
    form.B_Visualiza->click();
    EXPECT_FALSE(field->hasFocus());
    EXPECT_FALSE(form.BotaoClicado);
}

TEST(PrintFormBase, TextsFollowTheMainDispatcherAndNewWindowsStartInItsLanguage) {
    // MsgDlgTexts returns a reference to shared texts that language changes overwrite, so a copy
    // is kept and written back at the end.
    const ui::TMsgDlgTexts saved = ui::MsgDlgTexts();
    i18n::TsiLangDispatcher dispatcher;
    i18n::SetMainDispatcher(&dispatcher);
    // The language is chosen before the form exists, which tests that a new window starts
    // translated. The later switches test that an open one follows.
    dispatcher.SetActiveLanguage(2);
    {
        // The inner block destroys the form before the dispatcher is unregistered.
        TF_Print_Form5 form;
        EXPECT_EQ(form.Caption(), "Reporte");
        EXPECT_EQ(form.B_Visualiza->Caption(), "&Ver");
        EXPECT_EQ(form.B_Sair->Caption(), "&Salir");
        EXPECT_EQ(form.B_Imprime->Hint(), "Imprimir el informe");
        EXPECT_EQ(form.B_Exportar->Caption(), "E&xportar"); // no entry: unchanged
        EXPECT_EQ(ui::MsgDlgTexts().Buttons[0], "&Sí");
        EXPECT_EQ(ui::MsgDlgTexts().Captions[2], "Información");

        dispatcher.SetActiveLanguage(3);
        EXPECT_EQ(form.Caption(), "Report");
        EXPECT_EQ(form.B_Imprime->Caption(), "&Print");
        EXPECT_EQ(form.B_Sair->Caption(), "E&xit");
        EXPECT_EQ(form.B_Envia->Hint(), "Send E-mail");
        EXPECT_EQ(ui::MsgDlgTexts().Buttons[0], "&Yes");

        dispatcher.SetActiveLanguage(1);
        EXPECT_EQ(form.B_Visualiza->Caption(), "&Visualiza");
        EXPECT_EQ(form.B_Visualiza->Hint(), "Exibir o relatório em vídeo");
        EXPECT_EQ(form.B_Visualiza->font().family(), "MS Sans Serif");
        EXPECT_EQ(ui::MsgDlgTexts().Captions[0], "Aviso"); // the boxes speak Portuguese
    }
    // The dispatcher is a local object, so the global pointer to it must be cleared before it goes
    // out of scope.
    i18n::SetMainDispatcher(nullptr);
    ui::MsgDlgTexts() = saved;
}

TEST(PrintFormBase, PreviewHandsTheReportToThePreviewRunner) {
    TF_Print_Form5 form;
    QObject *seenSender = nullptr;
    report::TppReport *seenReport = nullptr;
    // The pointer is only compared, never dereferenced, so no real report is needed.
    auto *fakeReport = reinterpret_cast<report::TppReport *>(&form); // only passed through
    TF_Print_Form5::PreviewRunner() = [&](QObject *s, report::TppReport *r) {
        seenSender = s;
        seenReport = r;
    };
    form.Preview(form.B_Visualiza, fakeReport);
    // The hook is shared by all forms. Left set, it would keep the next test from opening the real
    // preview window and would refer to dead locals.
    TF_Print_Form5::PreviewRunner() = nullptr;
    EXPECT_EQ(seenSender, form.B_Visualiza);
    EXPECT_EQ(seenReport, fakeReport);
}

TEST(PrintFormBase, PreviewShowsThePreviewWindowModallyAndFreesIt) {
    TF_Print_Form5 form;
    report::TppReport report("ppRelatorio");
    ui::DialogScript script;
    // QPointer becomes null by itself when the widget is destroyed, so it can be tested without
    // touching freed memory.
    QPointer<QWidget> shown;
    script.OnNextWindow([&](QWidget *w) { shown = w; });
    form.Preview(form.B_Visualiza, &report);
    // One recorded window proves the callback had something to store; without this check, a null
    // pointer could also mean that no window ever opened.
    ASSERT_EQ(script.Windows().size(), 1u);
    EXPECT_TRUE(shown.isNull()); // released after the preview
}

TEST(PrintFormBase, ConfigureShowsThePrinterDialog) {
    TF_Print_Form5 form;
    ui::DialogScript script;
    form.B_ConfiguraClick(&form);
    // The script records windows by name, so this checks both which dialog opened and that it was
    // the only one.
    EXPECT_EQ(script.Windows(), std::vector<std::string>{"PrintDialog1"});
}

} // namespace
