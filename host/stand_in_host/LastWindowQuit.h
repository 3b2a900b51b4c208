#pragma once
// --modeless: the host's event loop ends once no window of the process is visible any
// more. Qt's own rule (quit on the last primary window) does not see the plug-in's
// windows, which belong to the plug-in's hidden main window.

#include <QObject>

namespace vazod::host {

class LastWindowQuit : public QObject {
  public:
    // Watches every window of the application from now on.
    LastWindowQuit();
    ~LastWindowQuit() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    bool checkQueued_ = false;
};

} // namespace vazod::host
