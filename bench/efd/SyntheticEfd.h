#pragma once
// A synthetic EFD ICMS/IPI file of any size, as an NF-e issuer's month is laid out
// (each own output a C100 with two C170 items and a C190), its blocks' and block 9's
// counts right: what the reading benchmark streams when the public files are too
// small to measure a rate on.

#include <cstdint>
#include <filesystem>

namespace vazod::bench {

// Writes about `megabytes` MB to `file`; returns the number of documents written.
std::int64_t WriteSyntheticEfd(const std::filesystem::path &file, int megabytes);

} // namespace vazod::bench
