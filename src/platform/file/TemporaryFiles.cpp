#include "file/TemporaryFiles.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace vazod::file::TemporaryFiles {
namespace {

// Fixed storage: a signal handler may neither allocate nor lock.
constexpr int kSlots = 32;
struct Slot {
    std::atomic<int> state{0}; // 0 free, 1 being filled, 2 holds a path
    char path[PATH_MAX];
};
Slot slots[kSlots];

} // namespace

int Add(const char *path) noexcept {
    if (std::strlen(path) >= PATH_MAX) return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = 0;
        if (!slots[i].state.compare_exchange_strong(expected, 1)) continue;
        std::strcpy(slots[i].path, path);
        slots[i].state.store(2);
        return i;
    }
    return -1;
}

void Remove(int slot) noexcept {
    if (slot >= 0 && slot < kSlots) slots[slot].state.store(0);
}

void RemoveAll() noexcept {
    for (Slot &s : slots)
        if (s.state.load() == 2) unlink(s.path);
    // Then the folders, emptied by now of the files registered in them.
    for (Slot &s : slots)
        if (s.state.load() == 2) rmdir(s.path);
}

} // namespace vazod::file::TemporaryFiles
