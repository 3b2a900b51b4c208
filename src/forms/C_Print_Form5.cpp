/*
 * Builds the report parameter window and guards its preview and print buttons. The constructor
 * binds default handlers, a concrete window may replace them, and FormCreate then wraps whatever
 * is bound in GuardedClick. That method clears the focus, refuses a second click while one is
 * running, calls the concrete handler and finally puts the focus where it belongs. BotaoClicado
 * and focusAfterClick_ hold the state of the running click.
 */
#include "forms/C_Print_Form5.h"

#include "core/Exceptions.h"
#include "forms/EnterNavigation.h"
#include "forms/U_Preview.h"
#include "i18n/LangDispatcher.h"
#include "i18n/LibraryTexts.h"

namespace vazod::saidas {

TF_Print_Form5::TF_Print_Form5(QWidget *parent) : ui::TForm(parent) {
    setObjectName("F_Print_Form5");
    SetCaption("Relatorio");
    SetBorderIcons(false, false);
    SetBorderStyle(ui::TBorderStyle::bsSingle);
    SetClientSize(481, 199);
    setFont(FormFont());
    KeyPreview = true;

    Panel_ToolBar = MakeToolBarFrame(this);
    Bevel_Panel = Panel_ToolBar->Bevel_Panel;
    Panel_TopToolBar = Panel_ToolBar->Panel_TopToolBar;
    ToolBar1 = Panel_ToolBar->ToolBar1;

    TToolBarPanel &bar = *Panel_ToolBar;
    B_Visualiza = bar.AddButton("B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo",
                                TToolGlyph::Preview);
    B_Imprime = bar.AddButton("B_Imprime", "&Imprime", "Imprimir o relatório", TToolGlyph::Print);
    B_Exportar = bar.AddButton("B_Exportar", "E&xportar", "Exportar", TToolGlyph::Export);
    B_Exportar->SetVisible(false);
    B_Envia = bar.AddButton("B_Envia", "&Envia", "Enviar E-mail", TToolGlyph::Send);
    B_Envia->SetVisible(false);
    B_Sair = bar.AddButton("B_Sair", "&Sair", "Fechar a janela", TToolGlyph::Exit);
    ToolButton1 = bar.AddDivider("ToolButton1");

    // As stored: the buttons carry the base's handlers until a concrete window
    // binds its own (in its constructor, before FormCreate runs).
    B_Visualiza->OnClick = [this](QObject *s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](QObject *s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };

    PrintDialog1 = new ui::TPrintDialog(this, "PrintDialog1", ui::TPrintDialog::poPageNums);
    xlsComponent_ = std::make_unique<xlsx::TXLSReadWrite>();
    // XLS is a plain pointer to the object that xlsComponent_ owns; it must not be deleted through
    // XLS.
    XLS = xlsComponent_.get();
    XLS->FileVersion = xlsx::TXLSFileVersion::xvExcel2007;
    siLang_F_Print_Form5 = new i18n::TsiLang(this, "siLang_F_Print_Form5", "TF_Print_Form5");
    BuildTranslations();
    siLang_F_Print_Form5->SetDispatcher(i18n::MainDispatcher());

    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnKeyPress = [this](QObject *s, QChar &key) { FormKeyPress(s, key); };
}

void TF_Print_Form5::BuildTranslations() {
    using i18n::TTextKind;
    // Each list holds the Portuguese, Spanish and English text in that order, and the message
    // texts 1 to 3 below must keep to it.
    i18n::TsiLang &t = *siLang_F_Print_Form5;
    t.AddText("TF_Print_Form5", TTextKind::Caption, {"Relatorio", "Reporte", "Report"});
    t.AddText("B_Visualiza", TTextKind::Caption, {"&Visualiza", "&Ver", "&View"});
    t.AddText("B_Imprime", TTextKind::Caption, {"&Imprime", "&Imprime", "&Print"});
    t.AddText("B_Envia", TTextKind::Caption, {"&Envia", "&Envia", "&Send"});
    t.AddText("B_Sair", TTextKind::Caption, {"&Sair", "&Salir", "E&xit"});
    t.AddText(
        "B_Visualiza", TTextKind::Hint,
        {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"});
    t.AddText("B_Imprime", TTextKind::Hint,
              {"Imprimir o relatório", "Imprimir el informe", "Print the report"});
    t.AddText("B_Envia", TTextKind::Hint, {"Enviar E-mail", "Enviar correo", "Send E-mail"});
    t.AddText("B_Sair", TTextKind::Hint,
              {"Fechar a janela", "Cierre la ventana", "Close the window"});
    // "MS Sans Serif" in Portuguese; the other languages leave the font as it is.
    for (const char *key : {"TF_Print_Form5", "B_Visualiza", "B_Imprime", "B_Envia", "B_Sair"})
        t.AddText(key, TTextKind::FontName, {"MS Sans Serif", "", ""});
    // The library's message-box texts of each language (Portuguese boxes say "Aviso").
    t.SetMessageTexts(
        {i18n::LibraryMessageTexts(1), i18n::LibraryMessageTexts(2), i18n::LibraryMessageTexts(3)});
}

void TF_Print_Form5::FormCreate(QObject *) {
    ui::Application().ProcessMessages();
    // The handlers are saved before they are replaced. Running this twice would save the guard as
    // its own concrete handler, and each click would then abort itself; a handler bound to OnClick
    // after this point bypasses the guard.
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick = [this](QObject *s) { GuardedClick(s, EventoVisualizaFilho); };
    B_Imprime->OnClick = [this](QObject *s) { GuardedClick(s, EventoImprimeFilho); };
    BotaoClicado = false;
}

void TF_Print_Form5::GuardedClick(QObject *Sender, const ui::TNotifyEvent &concreteHandler) {
    // The focused field loses the focus and runs its exit handling (a range check
    // may take the focus back; the click goes on all the same).
    QWidget *userControl = ActiveControl();
    SetActiveControl(nullptr);
    // Leaves before the flag or the saved focus is touched, so a refused click does not disturb
    // the state of the one still running.
    if (BotaoClicado) core::Abort();
    BotaoClicado = true;
    // If the exit handling moved the focus to some control, that control replaces the one the user
    // was on as the place to return to.
    if (QWidget *checked = ActiveControl()) userControl = checked;
    focusAfterClick_ = RestoreFocusAfterClick ? userControl : nullptr;
    // Runs on both the normal and the error path. focusAfterClick_ is a QPointer, so a control
    // destroyed during the click reads as null and is skipped.
    const auto end = [this] {
        BotaoClicado = false;
        if (focusAfterClick_) SetActiveControl(focusAfterClick_);
        focusAfterClick_ = nullptr;
    };
    try {
        if (concreteHandler) concreteHandler(Sender);
    } catch (...) {
        // Without this a failing handler would leave BotaoClicado set, and every later preview or
        // print click would be refused.
        end();
        throw;
    }
    end();
}

void TF_Print_Form5::FocusAfterClick(QWidget *control) {
    // Takes effect only when called during a guarded click, because GuardedClick overwrites the
    // value at the start; it works even with RestoreFocusAfterClick off.
    focusAfterClick_ = control;
}

void TF_Print_Form5::FormShow(QObject *) {}

void TF_Print_Form5::FormKeyPress(QObject *, QChar &Key) {
    EnterKeyNavigation(*this, Key, /*gridSiteExempt=*/false);
}

// Empty on purpose: a window that binds no handler of its own gets a guarded click that does
// nothing.
void TF_Print_Form5::B_VisualizaClick(QObject *) {}
void TF_Print_Form5::B_ImprimeClick(QObject *) {}
void TF_Print_Form5::B_SairClick(QObject *) {
    Close();
}
void TF_Print_Form5::ToolButton6Click(QObject *) {
    Close();
}
void TF_Print_Form5::B_ConfiguraClick(QObject *) {
    PrintDialog1->Execute();
}

TF_Print_Form5::TPreviewRunner &TF_Print_Form5::PreviewRunner() {
    // One runner shared by all print windows, returned by reference so that a caller can assign
    // it; a test that sets it must empty it again.
    static TPreviewRunner runner;
    return runner;
}

void TF_Print_Form5::Preview(QObject *Sender, report::TppReport *Report) {
    if (PreviewRunner()) {
        PreviewRunner()(Sender, Report);
        return;
    }
    PreviewReport(Report, this);
}

} // namespace vazod::saidas
