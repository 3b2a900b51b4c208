/*
 * Shows a print dialog built afresh on each Execute over one lasting QPrinter, so the settings
 * chosen last are there the next time.
 */
#include "ui/PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>

#include "ui/Dialogs.h"

namespace vazod::ui {

TPrintDialog::TPrintDialog(QObject *owner, const char *name, int options)
    : QObject(owner), options_(options) {
    setObjectName(name);
}

TPrintDialog::~TPrintDialog() = default;

QPrinter &TPrintDialog::Printer() {
    // Made late, so a component that is never used sets up no printer.
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

bool TPrintDialog::Execute() {
    QPrintDialog dialog(&Printer());
    dialog.setObjectName(objectName());
    QAbstractPrintDialog::PrintDialogOptions shown =
        QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
    // The page range can be chosen only if the owner passed poPageNums.
    if (options_ & poPageNums) shown |= QAbstractPrintDialog::PrintPageRange;
    dialog.setOptions(shown);
    RunModal(&dialog);
    return dialog.result() == QDialog::Accepted;
}

} // namespace vazod::ui
