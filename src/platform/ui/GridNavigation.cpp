/*
 * Classifies the focused control by its run-time type, each test accepting null and answering null
 * or false for it.
 */
#include "ui/GridNavigation.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace vazod::ui {

TDBGridNavigation *AsDBGrid(QWidget *control) {
    // TDBGridNavigation is no QObject, so qobject_cast could not find it.
    return dynamic_cast<TDBGridNavigation *>(control);
}

bool IsMemo(const QWidget *control) {
    return qobject_cast<const QTextEdit *>(control) != nullptr ||
           qobject_cast<const QPlainTextEdit *>(control) != nullptr;
}

bool IsGridSite(const QWidget *control) {
    return dynamic_cast<const TcxGridSiteMarker *>(control) != nullptr;
}

} // namespace vazod::ui
