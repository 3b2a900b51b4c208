#include "WindowGrabber.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

namespace vazod::host {

namespace {
// The window is grabbed a few ticks after it shows, once its show handler has run
// and the first layout and paint have settled.
constexpr int kTickMs = 100;
constexpr int kSettleTicks = 5;
} // namespace

WindowGrabber::WindowGrabber(QString objectName, QString file)
    : objectName_(std::move(objectName)), file_(std::move(file)),
      error_("the window " + objectName_ + " never showed") {
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(kTickMs);
}

void WindowGrabber::Poll() {
    QWidget *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == objectName_ && w->isVisible()) window = w;
    if (window == nullptr || ++shownTicks_ < kSettleTicks) return;
    timer_.stop();
    saved_ = window->grab().save(file_);
    error_ = saved_ ? QString() : "cannot write " + file_;
    window->close();
}

} // namespace vazod::host
