#pragma once
// TSpeedButton: a flat tool-bar button with a glyph above its caption. It takes no
// focus from the click, so the focused field keeps it until a handler moves it.

#include <string>

#include <QToolButton>

#include "ui/Form.h"

namespace vazod::ui {

class TSpeedButton : public QToolButton {
  public:
    TSpeedButton(QWidget *parent, const char *name);

    TNotifyEvent OnClick;

    // Caption with '&' marking the accelerator (Alt + letter), as in the stored form.
    std::string Caption() const;
    void SetCaption(const std::string &caption);
    std::string Hint() const;
    void SetHint(const std::string &hint);
    // Left edge, width and height in the tool bar.
    void SetBounds(int left, int top, int width, int height);
    void SetVisible(bool visible) { setVisible(visible); }

    // Performs a click: runs OnClick with this button as sender. Errors reach the
    // caller (a mouse click runs it through Dispatch).
    void Click();

  protected:
    // Flat until the mouse is over it (raised) or it is pressed (sunken); the glyph
    // and the caption below it, centred together in the button's height.
    void paintEvent(QPaintEvent *event) override;
};

// A tool-bar divider of the given width.
QWidget *MakeToolDivider(QWidget *toolBar, const char *name, int left, int width, int height);

} // namespace vazod::ui
