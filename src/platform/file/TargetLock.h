#pragma once
// One writer per target: while a TargetLock lives, no other process (nor another
// lock of this one) can take the lock of the same target. The lock is a file beside
// the target (".NAME.lock", flock held while it lives), removed when it goes; two runs
// writing one file at once would otherwise each rename their own over the other's.
//
//   file::TargetLock lock("livro.pdf"); // raises when another run writes livro.pdf
//   file::AtomicFile out("livro.pdf"); ...

#include <filesystem>

#include "file/AtomicFile.h"

namespace vazod::file {

class TargetLock {
  public:
    // Raises EFileError when another writer holds the target's lock, or when the lock
    // file cannot be made.
    explicit TargetLock(const std::filesystem::path &target);
    ~TargetLock();
    TargetLock(const TargetLock &) = delete;
    TargetLock &operator=(const TargetLock &) = delete;

    // The lock file of `target`.
    static std::filesystem::path LockPathOf(const std::filesystem::path &target);

  private:
    std::filesystem::path path_;
    int fd_ = -1;
    int slot_ = -1; // in TemporaryFiles: a stop signal removes it
};

} // namespace vazod::file
