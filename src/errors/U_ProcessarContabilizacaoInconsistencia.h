#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the accounting inconsistencies that the
// online accounting recorded, in a grid (descriptions cut at 250 characters, a row
// count in the footer) and as a printed list (descriptions whole). Opened only by
// the error dialog, which records the rows before and clears them after.

#include <string>

#include <QLabel>

#include "db/TDataSource.h"
#include "db/TQuery.h"
#include "forms/C_Form5.h"
#include "report/Report.h"
#include "report/TextComponents.h"
#include "report_db/TppBDEPipeline.h"
#include "ui/data/DBGrid.h"

namespace vazod::saidas {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
  public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QFrame *ToolButton1;
    ui::TSpeedButton *B_Imprime;
    db::TQuery Q_Inconsistencia;
    db::TDataSource DS_Inconsistencia{&Q_Inconsistencia};
    ui::TDBGrid *cxGrid1;
    // The grid's footer: the row count under the company column.
    QLabel *cxGrid1Footer;
    report::TppBDEPipeline Q_Relatorio{"Q_Relatorio", &DS_Inconsistencia};
    report::TppReport Relatorio{"Relatorio"};
    report::TppLabel *pplbEmpresa = nullptr;
    report::TppLabel *pplbPeriodo = nullptr;

    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

    void FormCreate(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
    void B_ImprimeClick(QObject *Sender);
    void RelatorioBeforePrint(QObject *Sender);

    // The footer's text for the rows the query holds: "Total:" and the count.
    std::string FooterText();

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    void ShowColumns();
};

} // namespace vazod::saidas
