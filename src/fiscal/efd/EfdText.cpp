#include "fiscal/efd/EfdText.h"

namespace vazod::fiscal::efd {

namespace {

// The length of the valid UTF-8 sequence at text[i], or 0.
std::size_t Utf8Sequence(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t size;
    unsigned minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + size > text.size()) return 0;
    unsigned code = lead & (0x3F >> (size - 1));
    for (std::size_t k = 1; k < size; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return size;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t size = Utf8Sequence(text, i);
        if (size == 0) return false;
        i += size;
    }
    return true;
}

} // namespace

LineBytes ClassifyLine(std::string_view line, unsigned char &control) {
    bool high = false;
    for (char c : line) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t') {
            control = b;
            return LineBytes::Control;
        }
        high = high || b >= 0x80;
    }
    if (!high) return LineBytes::Ascii;
    return IsUtf8(line) ? LineBytes::Utf8 : LineBytes::Latin1;
}

std::string ToUtf8(std::string_view text) {
    if (IsUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

} // namespace vazod::fiscal::efd
