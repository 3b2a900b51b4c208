#pragma once
// TF_Print_Form5: the base of report parameter windows. Preview and print buttons
// whose clicks are guarded (the focused field finishes its input first; a second
// activation while one runs is refused), the printer dialog, the translation of its
// own texts, and the preview routine. Esc does not close it.

#include <functional>
#include <string>

#include <QPointer>

#include "forms/ToolBarFrame.h"
#include "i18n/siLang.h"
#include "ui/Form.h"
#include "ui/PrintDialog.h"

namespace vazod::report {
class TppReport;
}
namespace vazod::db {
class TQuery;
}

namespace vazod::saidas {

class TF_Print_Form5 : public ui::TForm {
  public:
    explicit TF_Print_Form5(QWidget *parent = nullptr);

    TToolBarPanel *Panel_ToolBar;
    QFrame *Bevel_Panel;
    QWidget *Panel_TopToolBar;
    QWidget *ToolBar1;
    ui::TSpeedButton *B_Visualiza;
    ui::TSpeedButton *B_Imprime;
    ui::TSpeedButton *B_Exportar;
    ui::TSpeedButton *B_Envia;
    ui::TSpeedButton *B_Sair;
    QFrame *ToolButton1;
    ui::TPrintDialog *PrintDialog1;
    i18n::TsiLang *siLang_F_Print_Form5;

    bool BotaoClicado = false;
    ui::TNotifyEvent EventoVisualizaFilho;
    ui::TNotifyEvent EventoImprimeFilho;
    db::TQuery *MainTable = nullptr;
    report::TppReport *ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    std::string caminho;

    // Published handlers. A concrete window with its own FormCreate calls this one.
    virtual void FormCreate(QObject *Sender);
    virtual void FormShow(QObject *Sender);
    virtual void FormKeyPress(QObject *Sender, QChar &Key);
    virtual void B_VisualizaClick(QObject *Sender);
    virtual void B_ImprimeClick(QObject *Sender);
    virtual void B_SairClick(QObject *Sender);
    virtual void ToolButton6Click(QObject *Sender);
    virtual void B_ConfiguraClick(QObject *Sender);

    // When set, the control the user was on when clicking gets the focus back once
    // the guarded click ends, however it ends (after a modal preview or an error the
    // window would otherwise give it to its first control). Off: the click leaves
    // the focus cleared.
    bool RestoreFocusAfterClick = false;
    // The control that gets the focus once the current guarded click ends: a handler
    // that names a control for the user to correct (a failed check) sets it here.
    void FocusAfterClick(QWidget *control);

    // Shows `Report` in the library's preview window (TF_Preview) and frees the
    // window after, also when the preview fails.
    void Preview(QObject *Sender, report::TppReport *Report);
    // Replaces the preview window for tests of descendants; empty (the default)
    // runs TF_Preview.
    using TPreviewRunner = std::function<void(QObject *Sender, report::TppReport *Report)>;
    static TPreviewRunner &PreviewRunner();

  private:
    QPointer<QWidget> focusAfterClick_;
    void GuardedClick(QObject *Sender, const ui::TNotifyEvent &concreteHandler);
    void BuildTranslations();
};

} // namespace vazod::saidas
