#pragma once
// One line of an EFD file split at its bars, and its fields read as the layout
// writes them: amounts and rates with a decimal comma, dates as ddmmaaaa, codes as
// digits. A field that cannot be read raises EEfdInvalid naming line and field.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "fiscal/efd/EfdLayouts.h"

namespace vazod::fiscal::efd {

class Record {
  public:
    long line = 0;
    const RecordLayout *layout = nullptr; // null for a record whose fields are not read
    std::vector<std::string_view> fields; // [0] is REG; the bars around are not in them

    std::string_view Code() const { return fields.empty() ? std::string_view() : fields[0]; }
    std::size_t Size() const { return fields.size(); }
    // Field i, or empty when the record has fewer fields.
    std::string_view Text(std::size_t i) const { return i < fields.size() ? fields[i] : ""; }

    // In cents; empty is 0. At most two decimals (more only when they are zeros).
    std::int64_t Amount(std::size_t i) const;
    // In hundredths of a percent (18,00 -> 1800); empty is 0.
    int Rate(std::size_t i) const;
    std::optional<core::TDateTime> OptionalDate(std::size_t i) const;
    core::TDateTime Date(std::size_t i) const; // required
    std::int64_t Integer(std::size_t i) const; // digits, required
    std::optional<std::int64_t> OptionalInteger(std::size_t i) const;

    std::string FieldName(std::size_t i) const; // the layout's name, or "campo i"
    [[noreturn]] void Fail(std::size_t i, const std::string &message) const;
};

// Splits a line "|REG|a|b|" into its fields (REG, a, b). False when the line does
// not have the shape of a record (a bar at each end, a code of four letters and
// digits).
bool SplitRecord(std::string_view line, std::vector<std::string_view> &fields);

// A four-character record code: digits and capital letters.
bool IsRecordCode(std::string_view code);

} // namespace vazod::fiscal::efd
