#pragma once
// Reading the entries of a zip archive that comes from outside, on libzip. Entries
// are streamed to the caller in chunks and never written anywhere: an entry's name
// is only a name. An entry that would expand beyond a limit is refused as it is
// read (a zip bomb), whatever its header claims.
//
//   ZipArchive zip("notas.zip");
//   for (std::size_t i = 0; i < zip.EntryCount(); ++i)
//       zip.Read(i, [&](const char *data, std::size_t n) { ... }, 256 << 20);

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/Exceptions.h"

struct zip;

namespace vazod::zip {

// An archive or an entry that cannot be read; the message says why.
class EZipError : public core::Exception {
  public:
    using core::Exception::Exception;
};

struct ZipEntry {
    std::string name;             // as stored (UTF-8 or the archive's code page)
    std::uint64_t size = 0;       // expanded size, as the header claims
    std::uint64_t compressed = 0; // stored size
    bool directory = false;
    bool encrypted = false;
};

// False for a name that would climb out of a folder it were extracted to (".."
// segments, an absolute path, a drive letter): such entries are refused, although
// nothing is ever extracted.
bool IsPlainEntryName(std::string_view name);

class ZipArchive {
  public:
    explicit ZipArchive(const std::filesystem::path &file); // raises EZipError
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    std::size_t EntryCount() const { return count_; }
    ZipEntry Entry(std::size_t index) const;
    using Sink = std::function<void(const char *data, std::size_t size)>;
    // The entry's bytes, in order; raises EZipError past `maxBytes` or on a damaged
    // entry (after handing over what was read).
    void Read(std::size_t index, const Sink &sink, std::uint64_t maxBytes) const;

  private:
    ::zip *archive_ = nullptr;
    std::size_t count_ = 0;
};

} // namespace vazod::zip
