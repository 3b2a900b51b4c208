#include "file/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "file/StaleTemporaries.h"
#include "file/StopSignalsHeld.h"
#include "file/TemporaryFiles.h"

namespace vazod::file {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;

std::string RandomSuffix() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
    std::string suffix(8, ' ');
    for (char &c : suffix)
        c = kLetters[pick(random)];
    return suffix;
}

void RefuseNonRegularTarget(const fs::path &target) {
    struct stat st {};
    if (lstat(target.c_str(), &st) != 0) return; // absent: fine
    if (!S_ISREG(st.st_mode))
        throw EFileError("Cannot write \"" + target.string() + "\": not a regular file");
}

// Syncs the folder so the rename itself survives a power loss.
void SyncFolder(const fs::path &folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

} // namespace

void AtomicFile::CheckTarget(const fs::path &target) {
    if (target.filename().empty())
        throw EFileError("Cannot write \"" + target.string() + "\": no file name");
    RefuseNonRegularTarget(target);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw EFileError("Cannot write \"" + target.string() + "\": no folder " + folder.string());
}

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {
    if (target_.filename().empty())
        throw EFileError("Cannot write \"" + target_.string() + "\": no file name");
    RefuseNonRegularTarget(target_);
    RemoveStaleTemporaries(target_);
    const StopSignalsHeld held;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = target_;
        temporary_ += "." + RandomSuffix() + ".part";
        // O_EXCL with O_CREAT never follows a link nor opens an existing file.
        fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd_ < 0 && errno != EEXIST)
            throw EFileError("Cannot create \"" + temporary_.string() +
                             "\": " + std::strerror(errno));
    }
    if (fd_ < 0)
        throw EFileError("Cannot create a temporary file beside \"" + target_.string() + "\"");
    slot_ = TemporaryFiles::Add(temporary_.c_str());
    buffer_.reserve(kBufferSize);
}

AtomicFile::~AtomicFile() {
    if (!committed_) Abort();
}

void AtomicFile::Fail(const std::string &what, int error) {
    const std::string message =
        "Cannot " + what + " \"" + target_.string() + "\": " + std::strerror(error);
    Abort();
    throw EFileError(message);
}

void AtomicFile::Write(const void *data, std::size_t size) {
    if (fd_ < 0) throw EFileError("Cannot write \"" + target_.string() + "\": file closed");
    if (buffer_.size() + size > kBufferSize) Flush();
    if (size >= kBufferSize) {
        const char *p = static_cast<const char *>(data);
        buffer_.assign(p, p + size);
        Flush();
        return;
    }
    const char *p = static_cast<const char *>(data);
    buffer_.insert(buffer_.end(), p, p + size);
}

void AtomicFile::Flush() {
    const char *p = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Fail("write", n < 0 ? errno : ENOSPC);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

void AtomicFile::Seal() {
    if (sealed_ || committed_) return;
    if (fd_ < 0) throw EFileError("Cannot write \"" + target_.string() + "\": file closed");
    Flush();
    if (fsync(fd_) != 0) Fail("sync", errno);
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) Fail("close", errno);
    sealed_ = true;
}

void AtomicFile::Publish() {
    if (committed_) return;
    if (!sealed_) throw EFileError("Cannot publish \"" + target_.string() + "\": not sealed");
    try {
        RefuseNonRegularTarget(target_); // it may have changed while we wrote
    } catch (...) {
        Abort();
        throw;
    }
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) Fail("rename onto", errno);
    committed_ = true;
    TemporaryFiles::Remove(slot_);
    slot_ = -1;
    SyncFolder(target_.parent_path());
}

void AtomicFile::Abort() noexcept {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!committed_ && !temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear(); // never unlink a name another file may take later
    }
    TemporaryFiles::Remove(slot_);
    slot_ = -1;
    sealed_ = false;
    buffer_.clear();
}

} // namespace vazod::file
