#include "dbe/sqlite/compat/Utf8.h"

namespace vazod::dbe::sqlite::utf8 {

namespace {
// Bytes that are not UTF-8 travel as lone surrogates and are written back unchanged.
constexpr char32_t kRawByte = 0xDC00;
} // namespace

std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 3 ? b & 0x07u : extra == 2 ? b & 0x0Fu : extra == 1 ? b & 0x1Fu : b;
        bool valid = b < 0x80 || (b >= 0xC0 && i + static_cast<size_t>(extra) < s.size());
        for (int k = 1; valid && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (c & 0x3Fu);
        }
        if (!valid) {
            out.push_back(kRawByte | b); // kept as the byte it was
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

void Append(std::string &out, char32_t cp) {
    if ((cp & 0xFFFFFF00u) == kRawByte) {
        out += static_cast<char>(cp & 0xFF);
    } else if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Encode(const std::vector<char32_t> &cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps)
        Append(out, c);
    return out;
}

// Latin letters (ASCII, Latin-1 Supplement, Latin Extended-A): the scripts of the
// system's texts. Other characters are left as they are.
char32_t ToUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        const bool pairedEvenOdd = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
        const bool pairedOddEven = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (pairedEvenOdd && (c & 1)) return c - 1;
        if (pairedOddEven && !(c & 1)) return c - 1;
    }
    return c;
}

char32_t ToLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        const bool pairedEvenOdd = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
        const bool pairedOddEven = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (pairedEvenOdd && !(c & 1)) return c + 1;
        if (pairedOddEven && (c & 1)) return c + 1;
    }
    return c;
}

std::string Upper(std::string_view s) {
    std::vector<char32_t> cps = Decode(s);
    for (char32_t &c : cps)
        c = ToUpper(c);
    return Encode(cps);
}

std::string Lower(std::string_view s) {
    std::vector<char32_t> cps = Decode(s);
    for (char32_t &c : cps)
        c = ToLower(c);
    return Encode(cps);
}

} // namespace vazod::dbe::sqlite::utf8
