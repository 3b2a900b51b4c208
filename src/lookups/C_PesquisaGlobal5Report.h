#pragma once
// TF_PesquisaGlobal5Report: the lookup of report parameters that returns a list of
// strings. The caller fills parametrosPesquisa and calls Open:
//
//   F_PesquisaGlobal5Report->parametrosPesquisa.Sql =
//       "select 0 SEL, codigo, nome, ativo from ...";
//   F_PesquisaGlobal5Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
//   if (auto list = F_PesquisaGlobal5Report->Open()) ...   // the codes of the ticked rows
//
// In multi-selection mode the statement delivers SEL (0 or 1) first; the user ticks
// rows (in the query's cache only: nothing is written) and gets column ResultField of
// every ticked row. In single mode the accepted row comes back whole. A last column
// named by nomeCampoAtivo (or ATIVO, see Open) filters rows by "Ativos"/"Inativos"
// and paints inactive rows red. The parameters go back to their defaults after every
// call.

#include <optional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>

#include "core/Variant.h"
#include "db/TDataSource.h"
#include "db/TQuery.h"
#include "forms/ToolBarFrame.h"
#include "lookups/LookupForm.h"
#include "lookups/SearchChoosers.h"
#include "ui/Form.h"
#include "ui/data/GridDBTableView.h"
#include "ui/data/PopupMenu.h"

namespace vazod::saidas {

struct TParametrosPesquisa {
    std::string Sql;
    // Multi-selection: the returned column among the statement's, from 0 (SEL).
    core::Variant ResultField = core::Variant::FromInteger(1);
    // The column preselected for searching, from 1 over the offered ones.
    core::Variant DefaultField = core::Variant::FromInteger(2);
    // From 1 in ComboBox2's order: 3 is "Contendo".
    core::Variant DefaultOperator = core::Variant::FromInteger(3);
    std::string nomeCampoAtivo;   // the active flag's column, upper case; "" for none
    pgStyle Style = pgWordSearch; // not consulted: the search panel is always there
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public ui::TForm {
  public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    TParametrosPesquisa parametrosPesquisa;

    TToolBarPanel *Panel_ToolBar;
    ui::TSpeedButton *B_OK;
    ui::TSpeedButton *B_Cancela;
    ui::TSpeedButton *B_Localiza;
    QFrame *Panel1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QFrame *pnlAtivo;
    QCheckBox *chkAtivos;
    QCheckBox *chkInativos;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QFrame *pnlMultiplasSelecao;
    ui::TSpeedButton *b_SelecionarTodos;
    ui::TSpeedButton *b_DesmarcarTodos;
    ui::TSpeedButton *b_InverterSelecao;
    // Columns: 0 grdColunSelecionado (SEL), 1-9 the display columns, 10 grdAtivo.
    ui::TcxGridDBTableView *cxGrid1DBTableView1;
    ui::TPopupMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *OK1;
    QAction *Cancela1;
    ui::TPopupMenu *PopupMenu2;
    QAction *Localizar1;

    db::TQuery Query; // cached updates: the SEL marks change only its records
    db::TDataSource DataSource1;
    int Tag = 0;

    // Shows the window over parametrosPesquisa.Sql; the list on OK, none otherwise.
    // Any failure (a statement that fails, more columns than the grid has) resets
    // the parameters and gives none, or the list as far as it was filled.
    std::optional<std::vector<std::string>> Open();

    // The condition builder shared with TF_PesquisaGlobal5.
    std::string Predicado(const std::string &operador, const std::string &valor) const;

    void B_LocalizaClick(QObject *Sender);
    void B_OKClick(QObject *Sender);
    void B_CancelaClick(QObject *Sender);
    void Word_SearchChange(QObject *Sender);
    void FormShow(QObject *Sender);
    void FormCloseQuery(QObject *Sender, bool &CanClose);
    void b_SelecionarTodosClick(QObject *Sender);
    void b_DesmarcarTodosClick(QObject *Sender);
    void b_InverterSelecaoClick(QObject *Sender);
    void cxGrid1DBTableView1DblClick(QObject *Sender);
    void cxGrid1DBTableView1CustomDrawCell(int record, bool selected, QColor &font, QColor &brush);
    // Ticks or unticks a record's SEL (a click in the check column).
    void grdColunSelecionadoClick(int record);

  private:
    void ResetParametros();
    void OpenBaseStatement();
    // Sets SEL of every row, in display order, to what `mark` makes of its value.
    void MarkAll(int (*mark)(int sel));
    void SetSel(int value);
    bool FlagFilterShown() const { return !pnlAtivo->isHidden(); }
    void BuildResult(std::vector<std::string> &list);

    TSearchChoosers choosers_;
};

} // namespace vazod::saidas
