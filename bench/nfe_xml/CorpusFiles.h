#pragma once
// The benchmark's invoices on disk, made once and kept between runs in the
// benchmark's own folder (a stamp file says how many): loose .xml files in folders
// of a thousand, as a month's download is, or zip archives of ten thousand entries.
// Also the plain reading of the same files, the baseline of the folder's figures.

#include <cstdint>
#include <filesystem>

namespace vazod::bench {

void EnsureXmlFolder(const std::filesystem::path &dir, std::int64_t invoices);
void EnsureZipFolder(const std::filesystem::path &dir, std::int64_t invoices);

struct RawRead {
    std::uint64_t files = 0, bytes = 0;
};
// Every file's bytes under `dir`, in path order, on `threads` threads.
RawRead ReadFilesAlone(const std::filesystem::path &dir, unsigned threads);

} // namespace vazod::bench
