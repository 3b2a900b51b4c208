/*
 * Runs a report on a worker thread and hands the result back to the thread of a context object.
 * The worker stores its result in outcome_ and then queues a notice. Join, reached from that
 * notice or from Stop, waits for the thread and calls the end handler; whichever of the two comes
 * second does nothing.
 */
#include "report/ScreenGeneration.h"

#include "report/HeadStart.h"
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
    head_ = report.HeadStart;
    if (head_) head_->ClearCancel();
    outcome_ = Outcome();
    const unsigned serial = ++serial_;
    thread_ = std::thread([this, &report, &screen, serial] {
        try {
            if (head_ && !head_->WholeRead()) {
                if (head_->TakeHeadPages()) MakeHeadPages(report, screen);
                head_->ReadWholeOnGeneration();
                screen.StartOver();
            }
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

void ScreenGeneration::MakeHeadPages(TppReport &report, TppScreenDevice &screen) {
    // The destructor also runs when a cancel or a failure passes through, so both marks are taken
    // back on every way out.
    struct Ended {
        TppScreenDevice &screen;
        TppHeadStart &head;
        ~Ended() {
            head.SetMakingHeadPages(false);
            screen.EndHead();
        }
    } ended{screen, *head_};
    screen.BeginHead(head_->PageLimit);
    head_->SetMakingHeadPages(true);
    try {
        report.PrintToDevice(screen);
    } catch (const EHeadPagesMade &) {
    }
}

void ScreenGeneration::Cancel() {
    if (!Running()) return;
    screen_->Cancel();
    if (head_) head_->Cancel();
}

void ScreenGeneration::Stop() {
    Cancel();
    Join(serial_);
}

void ScreenGeneration::Join(unsigned serial) {
    // If Stop joined generation 4 and Start began 5, the queued notice of 4 must not join: it
    // would block the window until 5 ends.
    if (serial != serial_ || !Running()) return; // reported already
    thread_.join();
    // A copy, because the handler may call Start, which resets outcome_.
    const Outcome outcome = outcome_;
    if (onEnd_) onEnd_(outcome);
}

} // namespace vazod::report
