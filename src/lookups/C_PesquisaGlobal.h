#pragma once
// TF_PesquisaGlobal: the lookup whose caller writes the statement into its Query,
// with a parameter WordSearch where the search text goes (bound, never spliced):
//
//   F_PesquisaGlobal->Query.SQL.SetText("select codigo, nome from t where upper(nome) like
//   :WordSearch"); F_PesquisaGlobal->ResultField = 1; F_PesquisaGlobal->WordSearch = true; Variant
//   codigo = F_PesquisaGlobal->Open(); Variant nome = F_PesquisaGlobal->GetResults(2);
//
// A click on a column title re-sorts through OrdenaGrid.

#include <vector>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "lookups/LookupForm.h"

namespace vazod::saidas {

class TF_PesquisaGlobal : public TLookupForm {
  public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    QLabel *Label1;
    QRadioButton *RadioButton1; // "Conteúdo": %text%
    QRadioButton *RadioButton2; // "Iniciado por": text%
    QRadioButton *RadioButton3; // "Finalizado por": %text
    QPushButton *B_Pesquisa;
    QAction *Pesquisar2; // PopupMenu2, the search panel's menu

    int ResultField = 1;                // from 1
    bool WordSearch = false;            // offer the search panel (the statement has :WordSearch)
    std::vector<core::Variant> Results; // every column of the last accepted row

    // Shows the window; the value of column ResultField of the accepted row, or Null.
    core::Variant Open();
    // Column `index` (from 1) of the last accepted row; Null when there is none.
    core::Variant GetResults(int index) const;

    void B_PesquisaClick(QObject *Sender);
    void FormShow(QObject *Sender);
    void DBGrid1TitleClick(ui::TColumn &Column);

  protected:
    void PressSearch() override { B_Pesquisa->click(); }

  private:
    void SetWordSearch(const std::string &text);
};

// Re-sorts the query behind `Grid` by `Column`, ascending and descending in turn,
// keeping the statement's head and WHERE condition and the parameter values. A
// statement the database refuses: "Erro no filtro!", the previous one is restored
// and re-run, then a silent abort.
void OrdenaGrid(ui::TDBGrid &Grid, ui::TColumn &Column);

} // namespace vazod::saidas
