#pragma once
// --screenshot: waits for a window to show, saves an image of it, then closes it.
// Works inside the plug-in's modal loop as well as in the host's event loop.

#include <QObject>
#include <QString>
#include <QTimer>

namespace vazod::host {

class WindowGrabber : public QObject {
  public:
    // Watches for the visible top-level window named `objectName`.
    WindowGrabber(QString objectName, QString file);

    bool Saved() const { return saved_; }
    // Why nothing was saved ("" once saved).
    QString Error() const { return error_; }

  private:
    void Poll();

    QString objectName_;
    QString file_;
    QTimer timer_;
    int shownTicks_ = 0;
    bool saved_ = false;
    QString error_;
};

} // namespace vazod::host
