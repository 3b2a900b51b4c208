#pragma once
// TSaveDialog: the file-save dialog of a window. Shown through the scriptable modal
// service, so a test can pick a file in it.

#include <string>

#include <QObject>

class QWidget;

namespace vazod::ui {

class TSaveDialog : public QObject {
  public:
    TSaveDialog(QWidget *owner, const char *name);

    // Appended to a name chosen without an extension.
    std::string DefaultExt;
    std::string FileName;

    // True when the user confirmed a file name (then in FileName).
    bool Execute();

  private:
    QWidget *owner_;
};

} // namespace vazod::ui
