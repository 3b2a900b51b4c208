#include "ui/DateEdit.h"

#include <cmath>

#include <QFocusEvent>
#include <QMouseEvent>

namespace vazod::ui {

TcxDateEdit::TcxDateEdit(QWidget *parent, const char *name) : QLineEdit(parent) {
    setObjectName(name);
    setInputMask("99/99/9999;_");
}

bool TcxDateEdit::HasDate() const {
    for (QChar c : text())
        if (c.isDigit()) return true;
    return false;
}

core::TDateTime TcxDateEdit::Date() const {
    core::TDateTime date = 0;
    if (!HasDate() || !core::TryStrToDate(text().toStdString(), date)) return 0;
    return date;
}

void TcxDateEdit::SetDate(core::TDateTime date) {
    setText(date > 0 ? QString::fromStdString(core::DateToStr(std::trunc(date))) : QString());
}

void TcxDateEdit::focusInEvent(QFocusEvent *event) {
    QLineEdit::focusInEvent(event); // a masked edit puts the caret on the first blank
    if (event->reason() == Qt::PopupFocusReason) return; // back from the context menu
    selectAll();
    enteredByClick_ = event->reason() == Qt::MouseFocusReason;
}

void TcxDateEdit::mousePressEvent(QMouseEvent *event) {
    // Qt gives the focus before the press arrives; a click that brought it selects all.
    const bool selectAfter = enteredByClick_;
    enteredByClick_ = false;
    QLineEdit::mousePressEvent(event);
    if (selectAfter) selectAll();
}

} // namespace vazod::ui
