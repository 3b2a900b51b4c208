/*
 * Reads INI text into a list of sections in one pass, each key line going to the section opened
 * last. Find then searches one section, comparing keys with case.
 */
#include "core/IniFile.h"

#include "core/Text.h"

namespace vazod::core {

const std::string *TIniSection::Find(std::string_view key) const {
    // Points into Values, so it holds only while that list is unchanged.
    const std::string *found = nullptr;
    for (const auto &[k, v] : Values)
        if (k == key) found = &v;
    return found;
}

std::vector<TIniSection> ParseIni(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<TIniSection> sections;
    for (const std::string &raw : core::Split(text, '\n')) {
        const std::string line = core::Trim(raw); // also drops the '\r' of CRLF files
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            // A repeated name opens a second section; nothing is merged.
            sections.push_back({core::Trim(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        const auto eq = line.find('=');
        if (sections.empty() || eq == std::string::npos) continue;
        std::string value = core::Trim(line.substr(eq + 1));
        // The length test keeps a lone quote from counting as both ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        sections.back().Values.emplace_back(core::Trim(line.substr(0, eq)), std::move(value));
    }
    return sections;
}

} // namespace vazod::core
