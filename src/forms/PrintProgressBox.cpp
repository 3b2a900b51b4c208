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
        box_ = std::make_unique<TWorkBox>(QApplication::activeWindow(), "");
        box_->show();
    }
    shownAt_ = now;
    box_->SetText("Imprimindo... página " + std::to_string(pagesMade));
    QApplication::processEvents();
    if (box_->CancelRequested()) core::Abort();
}

void TPrintProgressBox::Ended() {
    box_.reset();
}

void InstallPrintProgress() {
    static TPrintProgressBox progress;
    report::TppPrinterDevice::Progress() = &progress;
}

} // namespace vazod::saidas
