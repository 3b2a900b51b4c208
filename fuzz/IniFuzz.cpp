// The INI reader on any bytes: what it reads, written back out as sections and
// "key=\"value\"" lines, reads back the same (names, keys and values byte for byte,
// in the same order), so nothing is lost or changed between reading and writing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/IniFile.h"

using namespace vazod::core;

namespace {

std::string Written(const std::vector<TIniSection> &sections) {
    std::string out;
    for (const TIniSection &section : sections) {
        out += "[" + section.Name + "]\n";
        for (const auto &[key, value] : section.Values)
            out += key + "=\"" + value + "\"\n";
    }
    return out;
}

bool Same(const std::vector<TIniSection> &a, const std::vector<TIniSection> &b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || a[i].Values != b[i].Values) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::vector<TIniSection> read = ParseIni(text);
    for (const TIniSection &section : read)
        for (const auto &[key, value] : section.Values)
            if (section.Find(key) == nullptr) std::abort(); // a key read cannot be missing
    if (!Same(ParseIni(Written(read)), read)) std::abort();
    return 0;
}
