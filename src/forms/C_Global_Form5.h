#pragma once
// TF_Global_Form5: the root of the library's simple windows. A fixed-size window
// with the white tool-bar strip; no code of its own.

#include "forms/ToolBarFrame.h"
#include "ui/Form.h"

namespace vazod::saidas {

class TF_Global_Form5 : public ui::TForm {
  public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    TToolBarPanel *Panel_ToolBar;
    QFrame *Bevel_Panel;
    QWidget *Panel_TopToolBar;
    QWidget *ToolBar1;
    QWidget *Panel_Separator_1;
};

} // namespace vazod::saidas
