#pragma once
// TF_Consult_Form5: a consultation window. Adds the locate, detail, print and chart
// buttons, a print dialog and the re-sorting of a query-backed grid by its titles.

#include "forms/C_Form5.h"
#include "forms/TitleClickSort.h"
#include "ui/PrintDialog.h"

namespace vazod::saidas {

class TF_Consult_Form5 : public TF_Single_Form5 {
  public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);

    QFrame *ToolButton1;
    ui::TSpeedButton *B_Localiza;
    ui::TSpeedButton *b_detalhe;
    ui::TSpeedButton *b_imprime;
    ui::TSpeedButton *b_grafico;
    ui::TPrintDialog *PrintDialog1;

    // Clears the active control so the focused field runs its exit handling first.
    virtual void B_LocalizaClick(QObject *Sender);
    // Orders the grid's query by the clicked column (ascending) and reopens it.
    virtual void CliqueTitulo(const TTitleColumn &Column);
};

} // namespace vazod::saidas
