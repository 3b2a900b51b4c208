#include "file/StaleTemporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <system_error>

namespace vazod::file {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kSuffixLength = 8; // AtomicFile's random part

bool SameFile(const struct stat &a, const struct stat &b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes `path` when it is a regular file of ours, old enough, and no writer holds it.
void RemoveIfStale(const fs::path &path) {
    struct stat named {};
    if (lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;
    if (named.st_uid != geteuid()) return;
    if (std::time(nullptr) - named.st_mtime < kStaleAfterSeconds) return;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened {};
    // The lock is ours only when no writer holds one; it goes with the descriptor.
    if (fstat(fd, &opened) == 0 && SameFile(named, opened) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat again {};
        if (lstat(path.c_str(), &again) == 0 && SameFile(again, opened)) unlink(path.c_str());
    }
    close(fd);
}

} // namespace

bool IsTemporaryNameOf(const std::string &fileName, const fs::path &target) {
    const std::string base = target.filename().string() + ".";
    const std::string part = ".part";
    if (fileName.size() != base.size() + kSuffixLength + part.size()) return false;
    if (fileName.compare(0, base.size(), base) != 0) return false;
    if (fileName.compare(fileName.size() - part.size(), part.size(), part) != 0) return false;
    for (std::size_t i = base.size(); i < base.size() + kSuffixLength; ++i) {
        const char c = fileName[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

void RemoveStaleTemporaries(const fs::path &target) noexcept {
    try {
        const fs::path folder = target.parent_path().empty() ? "." : target.parent_path();
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (IsTemporaryNameOf(name, target)) RemoveIfStale(it->path());
        }
    } catch (...) {
        // a folder that cannot be read keeps what it holds
    }
}

} // namespace vazod::file
