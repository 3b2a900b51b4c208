#pragma once
// TcxDateEdit: a masked date field "dd/mm/yyyy" in the library's short date format.
// Empty, or not a readable date, its Date is 0. Entering it selects all of it,
// whatever brought the focus (Tab, a click, a message box closing, a focus call),
// so what is typed replaces the date.

#include <QLineEdit>

#include "core/DateTime.h"

namespace vazod::ui {

class TcxDateEdit : public QLineEdit {
  public:
    TcxDateEdit(QWidget *parent, const char *name);

    core::TDateTime Date() const; // 0 when empty or unreadable
    void SetDate(core::TDateTime date);
    // Some digit was typed (the field is not empty).
    bool HasDate() const;

  protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    bool enteredByClick_ = false;
};

} // namespace vazod::ui
