#pragma once
// The records of the EFD ICMS/IPI this reader takes fields from, with their fields'
// names (for messages) and the numbers of fields their layouts have had from
// version 001 to today's. Where a layout grew, it grew at the end: the fields read
// here kept their places (C190 gained COD_OBS, C170 VL_ABAT_NT, D100 the two
// municipalities, C490 and D190 COD_OBS).

#include <span>
#include <string_view>

namespace vazod::fiscal::efd {

// The newest layout (COD_VER of 0000) this reader knows. A newer file is read by
// these fields, its records allowed fields added at their end.
inline constexpr int kNewestLayout = 20;

struct RecordLayout {
    std::string_view code;
    std::span<const std::string_view> names; // REG first
    std::span<const int> fieldCounts;        // REG included, the bars around not
};

// The layout of a record this reader takes fields from; null for the others.
const RecordLayout *LayoutOf(std::string_view code);

// Whether `count` fields (REG included) is what a layout of version `version` has.
bool FieldCountFits(const RecordLayout &layout, std::size_t count, int version);

} // namespace vazod::fiscal::efd
