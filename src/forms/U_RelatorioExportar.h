#pragma once
// TF_RelatorioExportar: the export dialog. The user picks a format ("Excel" or "PDF")
// and a path; "&Salvar" writes the query's rows as a workbook or prints the report
// into a PDF file, through a hidden print form (the export worker) that lives as long
// as the dialog. The dialog stays open after an export.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "forms/C_Consult_Form5.h"
#include "ui/SaveDialog.h"

namespace vazod::report {
class TppReport;
}
namespace vazod::db {
class TQuery;
}

namespace vazod::saidas {

class TF_Print_Form5;

class TF_RelatorioExportar : public TF_Consult_Form5 {
  public:
    explicit TF_RelatorioExportar(QWidget *parent = nullptr);
    // Frees the worker also when the dialog goes without FormDestroy.
    ~TF_RelatorioExportar() override;

    QLabel *Label1;
    QComboBox *cxComboFormaExportar;
    QLabel *Label11;
    QLineEdit *caminho;
    ui::TSpeedButton *b_arquivo;
    ui::TSaveDialog *SaveDialog1;

    db::TQuery *Q_Registro = nullptr;
    report::TppReport *ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    void FormCreate(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void B_LocalizaClick(QObject *Sender) override;
    void b_arquivoClick(QObject *Sender);

    // The export worker (null before FormCreate and after FormDestroy).
    TF_Print_Form5 *Worker() const { return worker_; }

  private:
    TF_Print_Form5 *worker_ = nullptr;
};

// The library's current export dialog, while exportar_relatorio shows one.
extern TF_RelatorioExportar *F_RelatorioExportar;

} // namespace vazod::saidas
