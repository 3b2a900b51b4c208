/*
 * Writes bytes to file descriptors and throws an exception with the file's name and the system's
 * reason when creating, writing or flushing fails. Both sinks share one write loop. A FileSink
 * user has to call Close to learn of a failed flush, since the destructor ignores errors.
 */
#include "report_pdf/ByteSink.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "core/Exceptions.h"

namespace vazod::report {

namespace {

[[noreturn]] void Fail(const char *what, const std::string &name, int error) {
    throw core::Exception(std::string("Cannot ") + what + " the file \"" + name +
                          "\": " + std::strerror(error));
}

void WriteAll(int fd, const void *data, size_t size, const std::string &name) {
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        // One call may take only part of the data: if 4096 of 10000 bytes are accepted, the loop
        // goes on with the other 5904.
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("write", name, errno);
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
}

} // namespace

void FdSink::Write(const void *data, size_t size) {
    WriteAll(fd_, data, size, name_);
}

FileSink::FileSink(std::string path) : path_(std::move(path)) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) Fail("create", path_, errno);
}

FileSink::~FileSink() {
    if (fd_ >= 0) ::close(fd_);
}

void FileSink::Write(const void *data, size_t size) {
    if (fd_ < 0) Fail("write", path_, EBADF);
    WriteAll(fd_, data, size, path_);
}

void FileSink::Close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    // Cleared before anything can throw, so the destructor never closes the same descriptor number
    // again.
    fd_ = -1;
    if (::fsync(fd) != 0) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        Fail("write", path_, error);
    }
    if (::close(fd) != 0) Fail("write", path_, errno);
}

} // namespace vazod::report
