#pragma once
// The white tool-bar strip across the top of the library's windows: Panel_ToolBar
// (37 high) holding Panel_TopToolBar (5 high), ToolBar1 (30 high, buttons 26 high)
// and Bevel_Panel, a line along the bottom. Like a tool bar, ToolBar1 lines up its
// visible controls from the left in the order they were added, so a hidden button
// leaves no gap.

#include <QFrame>
#include <QWidget>

#include "forms/ToolGlyphs.h"
#include "ui/SpeedButton.h"

namespace vazod::saidas {

class TToolBarPanel : public QWidget {
  public:
    explicit TToolBarPanel(QWidget *form);

    QFrame *Bevel_Panel;
    QWidget *Panel_TopToolBar;
    QWidget *ToolBar1;

    // Adds a button (65 x 26, flat, bold navy, glyph above the caption) at the end.
    ui::TSpeedButton *AddButton(const char *name, const char *caption, const char *hint,
                                TToolGlyph glyph);
    // Adds an empty control of the given size at the end (a separator panel).
    QWidget *AddSpace(const char *name, int width, int height);
    // Adds a divider (a vertical line in an 8-pixel gap) at the end.
    QFrame *AddDivider(const char *name);
};

// Puts the strip at the top of `form` across its width.
TToolBarPanel *MakeToolBarFrame(QWidget *form);

// The library's form font: "MS Sans Serif", 11 pixels high.
QFont FormFont();

} // namespace vazod::saidas
