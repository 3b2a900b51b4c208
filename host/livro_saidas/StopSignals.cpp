#include "StopSignals.h"

#include <signal.h>
#include <unistd.h>

#include <initializer_list>

#include "file/TemporaryFiles.h"

namespace vazod::saidas::batch {
namespace {

void Stop(int signal) {
    file::TemporaryFiles::RemoveAll();
    _exit(128 + signal);
}

} // namespace

void InstallStopSignals() {
    struct sigaction stop {};
    stop.sa_handler = Stop;
    sigemptyset(&stop.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&stop.sa_mask, s);
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        sigaction(s, &stop, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

} // namespace vazod::saidas::batch
