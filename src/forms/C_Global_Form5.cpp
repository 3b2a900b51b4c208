/*
 * Builds the frame shared by the simple windows: title, size, font, text colour and the tool-bar
 * strip, to which descendants add their buttons.
 */
#include "forms/C_Global_Form5.h"

namespace vazod::saidas {

TF_Global_Form5::TF_Global_Form5(QWidget *parent) : ui::TForm(parent) {
    setObjectName("F_Global_Form5");
    SetCaption("<Inserir um Título>");
    SetBorderIcons(true, true);
    SetBorderStyle(ui::TBorderStyle::bsSingle);
    SetClientSize(398, 210);
    setFont(FormFont());
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);

    Panel_ToolBar = MakeToolBarFrame(this);
    // These pointers are shortcuts to parts of the strip, so it must be made first.
    Bevel_Panel = Panel_ToolBar->Bevel_Panel;
    Panel_TopToolBar = Panel_ToolBar->Panel_TopToolBar;
    ToolBar1 = Panel_ToolBar->ToolBar1;
    Panel_Separator_1 = Panel_ToolBar->AddSpace("Panel_Separator_1", 1, 26);
}

} // namespace vazod::saidas
