#include "report/ScreenGeneration.h"

#include "report/Report.h"
#include "report/ScreenDevice.h"

namespace vazod::report {

ScreenGeneration::ScreenGeneration(QObject *context, std::function<void(const Outcome &)> onEnd)
    : context_(context), onEnd_(std::move(onEnd)) {}

ScreenGeneration::~ScreenGeneration() {
    onEnd_ = nullptr; // the owner is being taken down
    Stop();
}

void ScreenGeneration::Start(TppReport &report, TppScreenDevice &screen) {
    if (Running()) return;
    screen_ = &screen;
    screen.ClearCancel();
    outcome_ = Outcome();
    const unsigned serial = ++serial_;
    thread_ = std::thread([this, &report, &screen, serial] {
        try {
            report.PrintToDevice(screen);
        } catch (const EGenerationCancelled &) {
            outcome_.cancelled = true;
        } catch (...) {
            outcome_.failure = std::current_exception();
        }
        // Handled on the context's thread; dropped when the context is gone.
        QMetaObject::invokeMethod(
            context_, [this, serial] { Join(serial); }, Qt::QueuedConnection);
    });
}

void ScreenGeneration::Cancel() {
    if (Running()) screen_->Cancel();
}

void ScreenGeneration::Stop() {
    Cancel();
    Join(serial_);
}

void ScreenGeneration::Join(unsigned serial) {
    if (serial != serial_ || !Running()) return; // reported already
    thread_.join();
    const Outcome outcome = outcome_;
    if (onEnd_) onEnd_(outcome);
}

} // namespace vazod::report
