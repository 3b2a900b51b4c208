#pragma once
// The book's documents found by access key and by model, series and number, in a few
// bytes a document: an open-addressing table of their indices (the keys themselves
// stay in the book) and, when a source document without a key asks, their indices
// sorted by number.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "conferencia/BookDocuments.h"

namespace vazod::saidas::conferencia {

class BookIndex {
  public:
    explicit BookIndex(const BookData &book);

    // The first document of the book with `key`; none.
    std::optional<std::uint32_t> ByKey(std::string_view key) const;
    // The documents of a model, series and number: those without a key, or all.
    std::span<const std::uint32_t> KeylessOfNumber(int model, int series,
                                                   std::int64_t number) const;
    std::span<const std::uint32_t> OfNumber(int model, int series, std::int64_t number) const;

  private:
    std::span<const std::uint32_t> Range(const std::vector<std::uint32_t> &sorted, int model,
                                         int series, std::int64_t number) const;

    const BookData &book_;
    std::vector<std::uint32_t> slots_; // document + 1, 0 for an empty slot
    std::unordered_map<std::string, std::uint32_t> oddKeys_;
    std::vector<std::uint32_t> keyless_;     // by number
    mutable std::vector<std::uint32_t> all_; // by number, made when first asked
};

} // namespace vazod::saidas::conferencia
