#pragma once
// The manifest of the shared EFD files (MANIFEST.tsv beside them): one row per file,
// its columns by name.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vazod::e2e {

using ManifestRow = std::map<std::string, std::string>;

std::vector<ManifestRow> EfdManifest(const std::filesystem::path &dir);

// The rows of the complete files with own outputs (c100_out > 0).
std::vector<ManifestRow> EfdFilesWithOutputs(const std::filesystem::path &dir);

// A manifest period "01052024-31052024" as the command's dates: {"01/05/2024",
// "31/05/2024"}.
std::pair<std::string, std::string> PeriodOf(const ManifestRow &row);

} // namespace vazod::e2e
