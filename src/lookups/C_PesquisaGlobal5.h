#pragma once
// TF_PesquisaGlobal5: the single-selection lookup of the outputs register's
// parameter screen. Open wraps the caller's SELECT in marker lines, shows every row,
// and lets the user search one column with an operator and a case mode; a search
// that finds exactly one row accepts it at once. Returns one column of the chosen
// row, or Null on cancel. ROWID, when selected, is neither shown nor offered.
//
//   F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch, "")   // CFOP, by "Descrição", "Iniciado"

#include <string>

#include "lookups/ColumnSearchForm.h"

namespace vazod::saidas {

class TF_PesquisaGlobal5 : public TColumnSearchForm {
  public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    ui::TSpeedButton *B_Localiza;
    QAction *Localizar1; // PopupMenu2, the search box's menu

    // `ResultField` and `DefaultField` count the statement's columns from 1 (ROWID
    // included); `DefaultOperator` counts "Iniciado", "Finalizado", "Contendo", "=",
    // "<", "<=", ">", ">=", "<>" from 1; `OrderField` is a column to sort by, or "".
    core::Variant Open(const std::string &SQL, int ResultField, int DefaultField,
                       int DefaultOperator, pgStyle Style, const std::string &OrderField);

    void B_LocalizaClick(QObject *Sender);
    void Word_SearchChange(QObject *Sender);
    void QueryAfterOpen(db::TDataSet &DataSet);
    void FormShow(QObject *Sender);

  protected:
    void PressSearch() override { B_Localiza->Click(); }
};

} // namespace vazod::saidas
