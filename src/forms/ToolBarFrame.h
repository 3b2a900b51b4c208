#pragma once
// The white tool-bar strip across the top of the library's windows: Panel_ToolBar
// (37 high) holding Panel_TopToolBar (5 high), ToolBar1 (from 5, 30 high, buttons
// 26 high) and Bevel_Panel, a line along the bottom.

#include <QFrame>
#include <QStyle>
#include <QWidget>

#include "ui/SpeedButton.h"

namespace vazod::saidas {

// Keeps its parts across its width whenever it is resized.
class TToolBarPanel : public QWidget {
public:
    explicit TToolBarPanel(QWidget *form);

    QFrame *Bevel_Panel;
    QWidget *Panel_TopToolBar;
    QWidget *ToolBar1;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// Puts the strip at the top of `form` across its width.
TToolBarPanel *MakeToolBarFrame(QWidget *form);

// A tool-bar button in the library's style at `left` (65 x 26, flat, bold navy,
// glyph above the caption).
ui::TSpeedButton *MakeToolButton(QWidget *toolBar, const char *name, int left,
                                 const char *caption, const char *hint,
                                 QStyle::StandardPixmap glyph);

// The library's form font: "MS Sans Serif", 11 pixels high.
QFont FormFont();

} // namespace vazod::saidas
