#include "file/TemporaryFiles.h"

#include <fcntl.h>
#include <sys/file.h>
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
    int lock = -1; // a descriptor holding the file's lock while it is written
};
Slot slots[kSlots];

} // namespace

int Add(const char *path) noexcept {
    if (std::strlen(path) >= PATH_MAX) return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = 0;
        if (!slots[i].state.compare_exchange_strong(expected, 1)) continue;
        std::strcpy(slots[i].path, path);
        // The lock tells a later writer (StaleTemporaries.h) that the file is being
        // written; the system drops it when this process dies.
        slots[i].lock = open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (slots[i].lock >= 0 && flock(slots[i].lock, LOCK_EX | LOCK_NB) != 0) {
            close(slots[i].lock);
            slots[i].lock = -1;
        }
        slots[i].state.store(2);
        return i;
    }
    return -1;
}

void Remove(int slot) noexcept {
    if (slot < 0 || slot >= kSlots) return;
    if (slots[slot].lock >= 0) close(slots[slot].lock);
    slots[slot].lock = -1;
    slots[slot].state.store(0);
}

void RemoveAll() noexcept {
    for (Slot &s : slots)
        if (s.state.load() == 2) unlink(s.path);
    // Then the folders, emptied by now of the files registered in them.
    for (Slot &s : slots)
        if (s.state.load() == 2) rmdir(s.path);
}

} // namespace vazod::file::TemporaryFiles
