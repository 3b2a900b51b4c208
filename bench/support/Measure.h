#pragma once
// The one timing and memory helper of the benchmarks: wall time of a piece of work,
// and the process's resident memory, now and at its peak so far.

#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>

namespace vazod::bench {

inline double Seconds(const std::function<void()> &work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of the whole process (every thread) so far: on a loaded machine it
// tells the work done from the time spent waiting for a processor.
inline double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// VmHWM of /proc/self/status, in kilobytes (0 where there is none).
inline long PeakRssKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// VmRSS of /proc/self/status, in kilobytes: the resident memory now.
inline long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Starts VmHWM again from the current resident memory (Linux 4.0 and later), so that
// the peak of one part of a run can be told from the parts before it.
inline void ResetPeakRss() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace vazod::bench
