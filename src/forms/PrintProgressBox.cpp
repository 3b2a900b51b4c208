#include "forms/PrintProgressBox.h"

#include <QApplication>
#include <QThread>
#include <string>

#include "core/Exceptions.h"

namespace vazod::saidas {

namespace {

// The window that prints: the active one, else (just after the print dialog closed,
// before the window manager gives the focus back) the newest window still shown.
QWidget *PrintingWindow() {
    if (QWidget *active = QApplication::activeWindow()) return active;
    QWidget *newest = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized() && w->objectName() != "WorkBox" &&
            !w->windowTitle().isEmpty())
            newest = w;
    return newest;
}

} // namespace

void TPrintProgressBox::Page(int pagesMade) {
    if (QThread::currentThread() != qApp->thread()) return;
    if (pagesMade == 1) {
        box_.reset();
        started_.start();
        shownAt_ = 0;
    }
    const qint64 now = started_.elapsed();
    if (now < kPrintBoxDelayMs || now - shownAt_ < kPrintBoxUpdateMs) return;
    if (!box_) {
        below_ = PrintingWindow();
        box_ = std::make_unique<TWorkBox>(below_, "");
        // Untitled, the box would bear the program's name.
        if (!below_) box_->setWindowTitle("Impressão");
        box_->show();
    }
    shownAt_ = now;
    box_->SetText("Imprimindo... página " + std::to_string(pagesMade));
    QApplication::processEvents();
    if (box_->CancelRequested()) core::Abort();
}

void TPrintProgressBox::Ended() {
    if (!box_) return;
    box_.reset();
    // The window below gets the keyboard back (a window manager would do it).
    if (below_) below_->activateWindow();
}

void InstallPrintProgress() {
    static TPrintProgressBox progress;
    report::TppPrinterDevice::Progress() = &progress;
}

} // namespace vazod::saidas
