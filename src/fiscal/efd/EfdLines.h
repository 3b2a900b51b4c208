#pragma once
// The lines of an EFD file, read in large blocks so that a file of any size streams
// in flat memory: each line without its end (LF or CR LF), with its number.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vazod::fiscal::efd {

class LineSource {
  public:
    // Raises core::Exception when the file cannot be opened.
    static std::unique_ptr<LineSource> OpenFile(const std::string &path);
    static std::unique_ptr<LineSource> OverBytes(std::string_view bytes);
    ~LineSource();

    // The next line (valid until the next call); false at the end. Raises
    // EEfdInvalid for a line longer than any record of the EFD can be, and
    // core::Exception when the file cannot be read.
    bool Next(std::string_view &line);
    long Number() const { return number_; }             // of the line Next gave
    std::int64_t Consumed() const { return consumed_; } // bytes up to the end of that line

  private:
    LineSource() = default;
    bool Fill(); // more bytes after the unread ones; false at the end of the input
    [[noreturn]] void TooLong() const;

    std::FILE *file_ = nullptr;
    std::string path_;
    std::vector<char> buffer_;
    std::string_view memory_; // when reading bytes in memory
    std::size_t begin_ = 0, end_ = 0;
    bool atEnd_ = false;
    long number_ = 0;
    std::int64_t consumed_ = 0;
};

} // namespace vazod::fiscal::efd
