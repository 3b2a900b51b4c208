#pragma once
// The batch command run as its user runs it, as a process of its own: its wall time,
// its peak memory and its exit status.

#include <string>
#include <vector>

namespace vazod::bench {

struct BatchRun {
    double seconds = 0;
    long peakKb = 0;
    int status = -1; // exit status; -1 when it did not exit normally
    std::string standardError;
};

// Runs `command` with `arguments`, its standard error kept (its progress lines).
BatchRun RunBatch(const std::string &command, const std::vector<std::string> &arguments);

} // namespace vazod::bench
