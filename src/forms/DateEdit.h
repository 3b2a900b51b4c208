#pragma once
// TcxDateEdit: a masked date field "dd/mm/yyyy" in the library's short date format.
// Empty, or not a readable date, its Date is 0.

#include <QLineEdit>

#include "core/DateTime.h"

namespace vazod::saidas {

class TcxDateEdit : public QLineEdit {
  public:
    TcxDateEdit(QWidget *parent, const char *name);

    core::TDateTime Date() const; // 0 when empty or unreadable
    void SetDate(core::TDateTime date);
    // Some digit was typed (the field is not empty).
    bool HasDate() const;
};

} // namespace vazod::saidas
