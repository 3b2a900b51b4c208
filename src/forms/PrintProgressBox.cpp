#include "forms/PrintProgressBox.h"

#include <QApplication>
#include <QThread>
#include <string>

#include "core/Exceptions.h"

namespace vazod::saidas {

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
        below_ = QApplication::activeWindow();
        box_ = std::make_unique<TWorkBox>(below_, "");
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
