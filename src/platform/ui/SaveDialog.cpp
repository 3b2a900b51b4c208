#include "ui/SaveDialog.h"

#include <QFileDialog>

#include "ui/Dialogs.h"

namespace vazod::ui {

TSaveDialog::TSaveDialog(QWidget *owner, const char *name) : QObject(owner), owner_(owner) {
    setObjectName(name);
}

bool TSaveDialog::Execute() {
    QFileDialog dialog(owner_);
    dialog.setObjectName(objectName());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The library's own dialog: the same on every desktop, and a test can drive it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The target is confirmed by the export itself where it asks.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QString::fromStdString(DefaultExt));
    if (!FileName.empty()) dialog.selectFile(QString::fromStdString(FileName));
    RunModal(&dialog);
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FileName = dialog.selectedFiles().front().toStdString();
    return true;
}

} // namespace vazod::ui
