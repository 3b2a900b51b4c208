#pragma once
// TF_PesquisaGlobal2: the column-search lookup without an initial order, without
// ROWID handling and without accepting a single found row by itself. Its search
// button B_Pesquisa sits in the search panel.
//
//   F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch)   // by column 2, "Contendo"

#include <string>

#include <QPushButton>

#include "lookups/ColumnSearchForm.h"

namespace vazod::saidas {

class TF_PesquisaGlobal2 : public TColumnSearchForm {
  public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    QPushButton *B_Pesquisa;
    QAction *Localizar1; // PopupMenu2, the search panel's menu

    // As TF_PesquisaGlobal5::Open without the order column; `DefaultOperator` counts
    // "Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>" from 1.
    core::Variant Open(const std::string &SQL, int ResultField, int DefaultField,
                       int DefaultOperator, pgStyle Style);

    void B_PesquisaClick(QObject *Sender);
    void FormShow(QObject *Sender);

  protected:
    void PressSearch() override { B_Pesquisa->click(); }
};

} // namespace vazod::saidas
