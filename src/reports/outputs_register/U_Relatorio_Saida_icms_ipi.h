#pragma once
// TF_Relatorio_Saida_icms_ipi: the window of the outputs register. It gathers one
// run's parameters (consolidated company, period, book, first page, CFOP, category
// and state lists, summaries), checks simple entries as the user leaves them, and
// hands preview and print to the register's run.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

#include "conferencia/ConferenciaPanel.h"
#include "db/TDataSource.h"
#include "db/TQuery.h"
#include "forms/C_Print_Form5.h"
#include "forms/NumEdit.h"
#include "outputs_register/OutputsRegister.h"
#include "outputs_register/RegisterLedgerPanel.h"
#include "ui/DateEdit.h"
#include "ui/SpeedButton.h"
#include "ui/data/DBLookupComboBox.h"

namespace vazod::saidas {

class TF_Relatorio_Saida_icms_ipi : public TF_Print_Form5 {
  public:
    explicit TF_Relatorio_Saida_icms_ipi(QWidget *parent = nullptr);
    ~TF_Relatorio_Saida_icms_ipi() override;

    db::TQuery QryEmpresa;
    db::TDataSource DsEmpresa{&QryEmpresa};
    ui::TDBLookupComboBox *Lkcb_Empresa;
    ui::TcxDateEdit *dtedtInicial;
    ui::TcxDateEdit *dtedtFinal;
    TNumEdit *NumLivro;
    TNumEdit *NumFolha;
    QPlainTextEdit *MemoCfop;
    QPlainTextEdit *MemoCategorias;
    QLineEdit *edtUf;
    QLabel *lblUf;
    ui::TSpeedButton *B_Cfop;
    ui::TSpeedButton *B_Categoria;
    ui::TSpeedButton *B_Uf;
    QGroupBox *GroupBox1;
    QCheckBox *chkUF;
    QCheckBox *chkCFOP;
    QCheckBox *chkSubsTributaria;
    QCheckBox *chkTermos;        // the book's opening and closing terms
    QCheckBox *chkEncerrarLivro; // the run's last book closes (only with the terms)

    // The register: its queries, layouts, numbering and window fields.
    TOutputsRegister Registro;
    // Under the book fields: the company's last printed book and the next book/page.
    std::unique_ptr<TRegisterLedgerPanel> Ledger;
    // "Conferir" and "Pasta dos XML": the book checked against its numbering and XML.
    std::unique_ptr<TConferenciaPanel> Conferencia;

    void FormCreate(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
    void B_SairClick(QObject *Sender) override;
    void Imprimir_Relatorio(QObject *Sender);
    void dtedtInicialExit(QObject *Sender);
    void dtedtFinalExit(QObject *Sender);
    void B_CfopClick(QObject *Sender);
    void B_CategoriaClick(QObject *Sender);
    void B_UfClick(QObject *Sender);
    void edtUfExit(QObject *Sender);

    // The run's parameters as the screen holds them.
    RegisterParameters Parameters() const;

  private:
    void BuildControls();
    void BuildTermsChoices(int top);
    void CheckDate(ui::TcxDateEdit *edit);
    void SelectCompany(int code);
    void ShowStateName(const char *emptyText);
    QWidget *ControlFor(RegisterControl control) const;
    // Selects the first CFOP or category line that is not a whole number and puts the
    // focus on it once the click ends; false when every line is a number.
    bool SelectBadListLine();
};

} // namespace vazod::saidas
