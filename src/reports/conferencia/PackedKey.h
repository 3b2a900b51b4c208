#pragma once
// An access key of 44 digits in 22 bytes (two digits a byte), so that a million
// documents of a conferência keep their keys in 22 MB; the empty key is all zeros.
// A key that is not 44 digits (a book's column holding something else) does not
// pack: its owner keeps it as text.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vazod::saidas::conferencia {

class PackedKey {
  public:
    PackedKey() = default;
    // None unless `key` is 44 digits.
    static std::optional<PackedKey> Pack(std::string_view key);
    std::string Text() const; // "" for the empty key
    bool Empty() const { return bytes_[0] == 0; }
    bool operator==(const PackedKey &) const = default;
    std::size_t Hash() const;

  private:
    // Each digit d is stored as d + 1, so that a packed key never begins with 0.
    std::array<std::uint8_t, 22> bytes_{};
};

} // namespace vazod::saidas::conferencia

template <> struct std::hash<vazod::saidas::conferencia::PackedKey> {
    std::size_t operator()(const vazod::saidas::conferencia::PackedKey &k) const {
        return k.Hash();
    }
};
