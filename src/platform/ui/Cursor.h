#pragma once
// The screen cursor of the library's windows.

#include <QApplication>
#include <QCursor>

namespace vazod::ui {

// crSQLWait: the cursor shown while a query runs.
inline constexpr Qt::CursorShape crSQLWait = Qt::BusyCursor;

// Sets the screen cursor for its lifetime and puts the default back on every path.
class ScopedCursor {
  public:
    explicit ScopedCursor(Qt::CursorShape shape) {
        QApplication::setOverrideCursor(QCursor(shape));
    }
    ~ScopedCursor() { QApplication::restoreOverrideCursor(); }
    ScopedCursor(const ScopedCursor &) = delete;
    ScopedCursor &operator=(const ScopedCursor &) = delete;
};

} // namespace vazod::ui
