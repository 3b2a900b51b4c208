#pragma once
// TF_Print_Form5: the base of report parameter windows. Preview and print buttons
// whose clicks are guarded (the focused field finishes its input first; a second
// activation while one runs is refused), the printer dialog, the translation of its
// own texts, the preview routine and the exports (spreadsheet and PDF files, and the
// export dialog). Esc does not close it.

#include <functional>
#include <memory>
#include <string>

#include <QPointer>

#include "forms/ToolBarFrame.h"
#include "i18n/siLang.h"
#include "ui/Form.h"
#include "ui/PrintDialog.h"
#include "xlsx/TXLSReadWrite.h"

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
    // The spreadsheet writer of exportar_excel2; it keeps its workbook between exports.
    xlsx::TXLSReadWrite *XLS;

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

    // Exports (their messages go through the scriptable message service).
    // The export dialog (TF_RelatorioExportar) over `Q_Registro` and `ppRelatorio`.
    void exportar_relatorio(db::TQuery *Q_Registro, report::TppReport *ppRelatorio,
                            int NumeroTotalColunas);
    // The query's rows as a workbook (sheet "Relatório"); offers to open it.
    void exportar_excel2(db::TQuery *Query, const std::string &Caminho);
    // The query's first `NumeroColunas` fields (0: all) as a workbook, widths fitted and
    // cell types read from the fields' texts; asks before replacing a file.
    void exportar_excel(db::TQuery *Query, const std::string &Caminho, int NumeroColunas);
    // The report printed into a PDF file; asks before replacing a file.
    void exportar_pdf(report::TppReport *Report, const std::string &Caminho);
    // Opens the file in the desktop's application for it, else in the office suite,
    // else warns.
    void abrir_planilha(const std::string &Arquivo);

    // What opened the last file: the desktop's application for it (ExcelApp), or the
    // office suite's program (OpenOffice), the URL it was given (OpenDesktop) and the
    // document (DocOpenOffice). Empty when nothing did.
    std::string ExcelApp, OpenOffice, OpenDesktop, DocOpenOffice;

    // The openers abrir_planilha tries in turn; tests replace them. Each returns
    // whether it opened the file.
    struct TFileOpeners {
        std::function<bool(const std::string &file)> Desktop;
        std::function<bool(const std::string &fileUrl, std::string &program)> OfficeSuite;
    };
    static TFileOpeners &FileOpeners();

  private:
    QPointer<QWidget> focusAfterClick_;
    void GuardedClick(QObject *Sender, const ui::TNotifyEvent &concreteHandler);
    void BuildTranslations();
    std::unique_ptr<xlsx::TXLSReadWrite> xlsComponent_;
};

} // namespace vazod::saidas
