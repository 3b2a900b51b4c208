#include "report/HeadStart.h"

#include <exception>

#include "report/ScreenDevice.h"

namespace vazod::report {

bool TppHeadStart::TakeHeadPages() {
    const std::lock_guard lock(mutex_);
    const bool first = !headTaken_;
    headTaken_ = true;
    return first && !wholeRead_;
}

void TppHeadStart::ReadWholeOnGeneration() {
    {
        const std::lock_guard lock(mutex_);
        if (cancelled_) throw EGenerationCancelled();
        reading_ = true;
    }
    std::exception_ptr failure;
    try {
        ReadWhole();
    } catch (...) {
        failure = std::current_exception();
    }
    bool interrupted = false;
    {
        const std::lock_guard lock(mutex_);
        reading_ = false;
        interrupted = interrupted_;
        interrupted_ = false;
    }
    // No Interrupt can come any more: the connection serves statements again.
    if (interrupted && Resume) Resume();
    // An interruption that came as the read ended still cancels: the data may be
    // the whole, but the user asked to stop.
    if (interrupted) throw EGenerationCancelled();
    if (failure) std::rethrow_exception(failure);
    wholeRead_ = true;
}

void TppHeadStart::Cancel() {
    const std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (reading_ && !interrupted_ && Interrupt) {
        interrupted_ = true;
        Interrupt();
    }
}

void TppHeadStart::ClearCancel() {
    const std::lock_guard lock(mutex_);
    cancelled_ = false;
}

void TppHeadStart::EnsureWholeRead() {
    if (wholeRead_) return;
    if (ReadWholeHere)
        ReadWholeHere();
    else
        ReadWhole();
    wholeRead_ = true;
}

} // namespace vazod::report
