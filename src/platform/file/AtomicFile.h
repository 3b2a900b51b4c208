#pragma once
// A file that appears whole or not at all. The bytes go to a temporary file created
// exclusively beside the target (O_CREAT|O_EXCL|O_NOFOLLOW, a unique name ending in
// ".part", mode 0644 minus the umask); Commit flushes, syncs and renames it over the
// target; anything else (Abort, an exception, the destructor) deletes it and leaves
// an older target untouched. Every write is checked. Commit is Seal (every byte
// written and synced, the file closed) then Publish (the rename): a caller that must
// record the file elsewhere before it appears does that in between.
//
//   file::AtomicFile out("livro.pdf");
//   out.Write(bytes.data(), bytes.size());
//   out.Commit();
//
// A writer that opens files by name itself (a workbook library) may write to
// TemporaryPath() and call Commit() when it has closed it.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Exceptions.h"

namespace vazod::file {

// A file could not be created, written, synced or renamed; the message names it.
class EFileError : public core::Exception {
  public:
    using core::Exception::Exception;
};

class AtomicFile {
  public:
    // Creates the temporary file. Refuses a target that exists and is not a
    // regular file (a device node, a link, a folder).
    explicit AtomicFile(std::filesystem::path target);
    // The same refusals, and a folder that is not there, before anything is written
    // (a caller with much work to do first says so at once).
    static void CheckTarget(const std::filesystem::path &target);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    void Write(const void *data, std::size_t size);
    // Writes what is buffered, syncs, closes and renames onto the target.
    void Commit() {
        Seal();
        Publish();
    }
    // Writes what is buffered, syncs and closes: the whole file is on disk, under its
    // temporary name. Raises EFileError (and deletes it) when it cannot.
    void Seal();
    // Renames the sealed file onto the target and syncs the folder. Raises EFileError
    // (and deletes it) when it cannot.
    void Publish();
    bool Sealed() const { return sealed_; }
    // Deletes the temporary file; the target stays as it was. Safe to repeat.
    void Abort() noexcept;

    const std::filesystem::path &Target() const { return target_; }
    const std::filesystem::path &TemporaryPath() const { return temporary_; }
    bool Committed() const { return committed_; }

  private:
    void Flush();
    [[noreturn]] void Fail(const std::string &what, int error);

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    int slot_ = -1; // in TemporaryFiles, for removal from a signal handler
    bool sealed_ = false;
    bool committed_ = false;
    std::vector<char> buffer_;
};

} // namespace vazod::file
