#pragma once
// A preview's head start for a long period. Whoever opens the report's data opens
// only the first days of the period, enough for a few pages, and sets a head start
// on the report that can read the whole. The screen generation then makes the
// head's first pages, which show at once, reads the whole period on its thread
// while they are looked at, and makes the pages again from the whole: each page
// made before is kept when it came out the same, or replaced (TppScreenDevice).
//
// Printing needs the whole period: printing the report anywhere else reads it first
// (EnsureWholeRead) when the preview did not get that far.

#include <atomic>
#include <functional>
#include <mutex>

namespace vazod::report {

class TppHeadStart {
  public:
    // Head pages shown while the whole is read. The head's last pages may still
    // change with the rows that follow it, so the head must hold more than these.
    int PageLimit = 10;
    // Opens the whole period's data, on the generation's thread.
    std::function<void()> ReadWhole;
    // The same on the window's thread, before printing (it may show its own wait).
    std::function<void()> ReadWholeHere;
    // From another thread: the statement ReadWhole runs fails, and so do those
    // started after it until Resume.
    std::function<void()> Interrupt;
    std::function<void()> Resume;

    bool WholeRead() const { return wholeRead_; }

    // Generation thread. True the first time only: the head pages are made once.
    bool TakeHeadPages();
    // While they are made, the report prints its head; any other printing of the
    // report reads the whole first (TppReport::PrintToDevice).
    void SetMakingHeadPages(bool making) { makingHeadPages_ = making; }
    bool MakingHeadPages() const { return makingHeadPages_; }
    // Generation thread: ReadWhole, unless Cancel came first. Throws
    // EGenerationCancelled when cancelled, or what ReadWhole threw.
    void ReadWholeOnGeneration();
    // Any thread: stops ReadWholeOnGeneration (now or when it starts).
    void Cancel();
    // A new generation: a cancel of the last one is forgotten.
    void ClearCancel();
    // The window's thread, with no generation running.
    void EnsureWholeRead();

  private:
    std::mutex mutex_; // orders Cancel against the start and end of a read
    bool cancelled_ = false;
    bool reading_ = false;
    bool interrupted_ = false;
    bool headTaken_ = false;
    std::atomic<bool> wholeRead_{false};
    std::atomic<bool> makingHeadPages_{false};
};

} // namespace vazod::report
