#pragma once
// The one INI reader (the grid translation file, vazod.ini): sections in
// file order (the order numbers the languages) and values byte for byte (commas,
// quotes, backslashes and percent signs are text, not syntax).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vazod::core {

struct TIniSection {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Values; // in file order
    // The value of `key` (last one wins); empty when absent.
    const std::string *Find(std::string_view key) const;
};

// Lines are trimmed; ';' or '#' starts a comment line; "[Name]" opens a section;
// "key=value" splits at the first '='; a value wrapped in double quotes loses them
// (to keep leading or trailing blanks). Lines before the first section and lines
// without '=' are ignored. A UTF-8 byte-order mark is skipped.
std::vector<TIniSection> ParseIni(std::string_view text);

} // namespace vazod::core
