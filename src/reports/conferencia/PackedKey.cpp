#include "conferencia/PackedKey.h"

#include <cstring>

namespace vazod::saidas::conferencia {

std::optional<PackedKey> PackedKey::Pack(std::string_view key) {
    if (key.size() != 44) return std::nullopt;
    PackedKey p;
    for (std::size_t i = 0; i < 44; ++i) {
        const char c = key[i];
        if (c < '0' || c > '9') return std::nullopt;
        const std::uint8_t digit = static_cast<std::uint8_t>(c - '0' + 1);
        p.bytes_[i / 2] |= static_cast<std::uint8_t>(i % 2 == 0 ? digit << 4 : digit);
    }
    return p;
}

std::string PackedKey::Text() const {
    if (Empty()) return {};
    std::string text(44, '0');
    for (std::size_t i = 0; i < 44; ++i) {
        const std::uint8_t b = bytes_[i / 2];
        text[i] = static_cast<char>('0' + (i % 2 == 0 ? b >> 4 : b & 0x0F) - 1);
    }
    return text;
}

std::size_t PackedKey::Hash() const {
    // FNV-1a over the bytes: the keys' last digits (number, code, check digit) vary most.
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint8_t b : bytes_) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
}

} // namespace vazod::saidas::conferencia
