#pragma once
// The text of a workbook's first sheet and its shared strings, to look for what a
// test expects in it ("" when the file is no workbook).

#include <filesystem>
#include <string>

namespace vazod::e2e {

std::string WorkbookText(const std::filesystem::path &file);

} // namespace vazod::e2e
