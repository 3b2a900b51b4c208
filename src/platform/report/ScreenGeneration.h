#pragma once
// Makes a report's pages into a screen device on a thread of its own, so the window
// that shows them keeps answering the keyboard while they are made.
//
// While a generation runs, the report belongs to its thread: the band handlers read
// their datasets and counters there, so the window must not touch the report or its
// data until the end is reported (Stop reports it before it returns). Text is
// measured off the GUI thread, which Qt allows for painting into images.

#include <QObject>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

namespace vazod::report {

class TppHeadStart;
class TppReport;
class TppScreenDevice;

class ScreenGeneration {
  public:
    struct Outcome {
        bool cancelled = false;     // stopped on request; the pages made stay
        std::exception_ptr failure; // a handler, a pipeline or a device failed
    };
    // `onEnd` runs on `context`'s thread once per generation, after the thread ended.
    ScreenGeneration(QObject *context, std::function<void(const Outcome &)> onEnd);
    ~ScreenGeneration(); // stops a running generation
    ScreenGeneration(const ScreenGeneration &) = delete;
    ScreenGeneration &operator=(const ScreenGeneration &) = delete;

    // Starts making `report`'s pages into `screen`; nothing while one runs. With a
    // head start on the report, the head's pages come first, then the whole is read
    // and the pages are made again.
    void Start(TppReport &report, TppScreenDevice &screen);
    // From the start until the end is reported.
    bool Running() const { return thread_.joinable(); }
    // Asks the generation to stop at its next page, or interrupts the reading of the
    // whole period; returns at once.
    void Cancel();
    // Cancels and waits for the thread: the report is the caller's again.
    void Stop();

  private:
    void MakeHeadPages(TppReport &report, TppScreenDevice &screen);
    void Join(unsigned serial);

    QObject *context_; // outlives this object (it owns it)
    std::function<void(const Outcome &)> onEnd_;
    TppScreenDevice *screen_ = nullptr;
    std::shared_ptr<TppHeadStart> head_; // the running generation's, if any
    std::thread thread_;
    unsigned serial_ = 0; // tells a late end notice of an earlier generation apart
    Outcome outcome_;     // written by the thread, read after joining it
};

} // namespace vazod::report
