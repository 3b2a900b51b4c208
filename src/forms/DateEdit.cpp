#include "forms/DateEdit.h"

#include <cmath>

namespace vazod::saidas {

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

} // namespace vazod::saidas
