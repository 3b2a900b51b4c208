#include "LastWindowQuit.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace vazod::host {

namespace {
bool AnyWindowVisible() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible()) return true;
    return false;
}
} // namespace

LastWindowQuit::LastWindowQuit() {
    qApp->installEventFilter(this);
}

LastWindowQuit::~LastWindowQuit() {
    qApp->removeEventFilter(this);
}

bool LastWindowQuit::eventFilter(QObject *watched, QEvent *event) {
    const bool windowGone = event->type() == QEvent::Hide || event->type() == QEvent::Destroy;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (windowGone && !checkQueued_ && widget != nullptr && widget->isWindow()) {
        // Checked once the event has been handled: a window may show another as it hides.
        checkQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            checkQueued_ = false;
            if (!AnyWindowVisible()) QCoreApplication::quit();
        });
    }
    return false;
}

} // namespace vazod::host
