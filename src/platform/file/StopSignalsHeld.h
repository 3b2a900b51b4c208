#pragma once
// Holds back the stop signals (SIGINT, SIGTERM, SIGHUP) of this thread while it
// lives; they arrive when it goes. Around steps no signal may fall between: creating
// a temporary file and registering it for removal, committing a book's ledger rows
// and renaming its file.

#include <pthread.h>
#include <signal.h>

namespace vazod::file {

class StopSignalsHeld {
  public:
    StopSignalsHeld() {
        sigset_t stops;
        sigemptyset(&stops);
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&stops, s);
        pthread_sigmask(SIG_BLOCK, &stops, &previous_);
    }
    ~StopSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    StopSignalsHeld(const StopSignalsHeld &) = delete;
    StopSignalsHeld &operator=(const StopSignalsHeld &) = delete;

  private:
    sigset_t previous_;
};

} // namespace vazod::file
