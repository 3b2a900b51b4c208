/*
 * Finds documents of the book by access key, or by model, series and number, and gives back their
 * positions in BookData::documents. The constructor puts each document in one of three places: the
 * hash table for packed keys, oddKeys_ for keys held as text, keyless_ for the rest. ByKey reads
 * the first two; the number lookups share Range, a binary search over sorted positions. The index
 * refers to the book and its spans point into its own vectors, so both must outlive their use and
 * the documents must not change meanwhile.
 */
#include "conferencia/BookIndex.h"

#include <algorithm>
#include <tuple>

namespace vazod::saidas::conferencia {

namespace {

// A power of two, at least 16 and at least twice the documents: 1000 documents take 2048 slots.
// The power of two lets a mask replace the modulo, and the half left empty ends every probe.
std::size_t SlotsFor(std::size_t documents) {
    std::size_t n = 16;
    while (n < documents * 2)
        n *= 2;
    return n;
}

} // namespace

BookIndex::BookIndex(const BookData &book) : book_(book), slots_(SlotsFor(book.documents.size())) {
    const std::size_t mask = slots_.size() - 1;
    for (std::uint32_t i = 0; i < book.documents.size(); ++i) {
        const BookDocument &d = book.documents[i];
        if (d.key.Empty()) {
            if (const auto odd = book.oddKeys.find(i); odd != book.oddKeys.end())
                oddKeys_.emplace(odd->second, i); // the first of a key read twice
            else
                keyless_.push_back(i);
            continue;
        }
        // Linear probing, wrapped round by the mask. A slot holds i + 1, so that document 0 is not
        // taken for an empty slot.
        for (std::size_t s = d.key.Hash() & mask;; s = (s + 1) & mask) {
            if (slots_[s] == 0) {
                slots_[s] = i + 1;
                break;
            }
            if (book.documents[slots_[s] - 1].key == d.key) break; // the first one stays
        }
    }
    const auto byNumber = [&](std::uint32_t a, std::uint32_t b) {
        const BookDocument &x = book.documents[a], &y = book.documents[b];
        // The position breaks ties, so documents of equal number stay in book order.
        return std::tie(x.model, x.series, x.number, a) < std::tie(y.model, y.series, y.number, b);
    };
    std::sort(keyless_.begin(), keyless_.end(), byNumber);
}

std::optional<std::uint32_t> BookIndex::ByKey(std::string_view key) const {
    const std::optional<PackedKey> packed = PackedKey::Pack(key);
    if (!packed) {
        const auto odd = oddKeys_.find(std::string(key));
        return odd == oddKeys_.end() ? std::nullopt : std::optional<std::uint32_t>(odd->second);
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = packed->Hash() & mask; slots_[s] != 0; s = (s + 1) & mask)
        if (book_.documents[slots_[s] - 1].key == *packed) return slots_[s] - 1;
    return std::nullopt;
}

std::span<const std::uint32_t> BookIndex::Range(const std::vector<std::uint32_t> &sorted, int model,
                                                int series, std::int64_t number) const {
    const auto key = [&](std::uint32_t i) {
        const BookDocument &d = book_.documents[i];
        return std::tuple<int, int, std::int64_t>(d.model, d.series, d.number);
    };
    const std::tuple<int, int, std::int64_t> wanted{model, series, number};
    // With no match both bounds meet and the span is empty.
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), wanted,
                                        [&](std::uint32_t i, const auto &w) { return key(i) < w; });
    const auto last = std::upper_bound(first, sorted.end(), wanted,
                                       [&](const auto &w, std::uint32_t i) { return w < key(i); });
    return {sorted.data() + (first - sorted.begin()), static_cast<std::size_t>(last - first)};
}

std::span<const std::uint32_t> BookIndex::KeylessOfNumber(int model, int series,
                                                          std::int64_t number) const {
    return Range(keyless_, model, series, number);
}

std::span<const std::uint32_t> BookIndex::OfNumber(int model, int series,
                                                   std::int64_t number) const {
    // The first call fills all_ although the method is const, so it must not overlap with another
    // call.
    if (all_.empty() && !book_.documents.empty()) {
        all_.resize(book_.documents.size());
        for (std::uint32_t i = 0; i < all_.size(); ++i)
            all_[i] = i;
        std::sort(all_.begin(), all_.end(), [&](std::uint32_t a, std::uint32_t b) {
            const BookDocument &x = book_.documents[a], &y = book_.documents[b];
            return std::tie(x.model, x.series, x.number, a) <
                   std::tie(y.model, y.series, y.number, b);
        });
    }
    return Range(all_, model, series, number);
}

} // namespace vazod::saidas::conferencia
