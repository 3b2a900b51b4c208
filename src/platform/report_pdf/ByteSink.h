#pragma once
// Where a file writer's bytes go. A sink reports every failed write by throwing
// core::Exception, so a full disk never passes for a finished file.

#include <cstddef>
#include <string>

namespace vazod::report {

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // Writes all `size` bytes or throws.
    virtual void Write(const void *data, size_t size) = 0;
};

// Writes to an open file descriptor it does not own (a temporary file that its
// owner renames once complete). `name` is for messages.
class FdSink : public ByteSink {
  public:
    FdSink(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    void Write(const void *data, size_t size) override;

  private:
    int fd_;
    std::string name_;
};

// Creates (or truncates) `path` and writes to it; Close() flushes to disk and
// reports the failures a close can reveal. The destructor closes silently.
class FileSink : public ByteSink {
  public:
    explicit FileSink(std::string path);
    ~FileSink() override;
    FileSink(const FileSink &) = delete;
    FileSink &operator=(const FileSink &) = delete;

    void Write(const void *data, size_t size) override;
    void Close();

  private:
    std::string path_;
    int fd_ = -1;
};

} // namespace vazod::report
