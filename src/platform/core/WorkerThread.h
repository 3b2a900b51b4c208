#pragma once
// What a thread of the engine's own does first (a reader ahead, a storage check, a PDF
// writer): takes the name profilers and debuggers show, and leaves the stop signals
// (SIGINT, SIGTERM, SIGHUP) to the thread that started the work, which may hold them
// back around steps no signal may fall between (file/StopSignalsHeld.h): a signal
// sent to the process is never handled here in the meantime.

#include <pthread.h>
#include <signal.h>

namespace vazod::core {

inline void BecomeWorkerThread(const char *name) {
    pthread_setname_np(pthread_self(), name); // at most 15 characters
    sigset_t stops;
    sigemptyset(&stops);
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&stops, s);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
}

} // namespace vazod::core
