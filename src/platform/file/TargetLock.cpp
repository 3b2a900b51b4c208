#include "file/TargetLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "file/StopSignalsHeld.h"
#include "file/TemporaryFiles.h"

namespace vazod::file {
namespace fs = std::filesystem;

fs::path TargetLock::LockPathOf(const fs::path &target) {
    return target.parent_path() / ("." + target.filename().string() + ".lock");
}

TargetLock::TargetLock(const fs::path &target) : path_(LockPathOf(target)) {
    // A stop signal removes the lock file with the temporary files (a signal between
    // making it and registering it would leave it behind).
    const StopSignalsHeld held;
    // A lock file the holder removes may be opened by us just before: a lock taken on
    // a file no longer at the path locks nothing, so it is taken again on the new one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0)
            throw EFileError("Não foi possível criar \"" + path_.string() +
                             "\": " + std::strerror(errno));
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(fd);
            if (error == EWOULDBLOCK)
                throw EFileError("Outra impressão está gravando \"" + target.string() +
                                 "\" neste momento.");
            throw EFileError("Não foi possível bloquear \"" + path_.string() +
                             "\": " + std::strerror(error));
        }
        struct stat held {
        }, named{};
        if (fstat(fd, &held) == 0 && lstat(path_.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            fd_ = fd;
            slot_ = TemporaryFiles::Add(path_.c_str());
            return;
        }
        close(fd);
    }
    throw EFileError("Não foi possível bloquear \"" + path_.string() + "\"");
}

TargetLock::~TargetLock() {
    // Removed while still held: whoever opened it meanwhile finds it gone and retries.
    TemporaryFiles::Remove(slot_);
    unlink(path_.c_str());
    close(fd_);
}

} // namespace vazod::file
