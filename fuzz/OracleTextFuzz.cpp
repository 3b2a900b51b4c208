// The SQL compat functions' texts on any input: a number read from text prints and
// reads back to the same text; a date read by a format prints by that format and
// reads back to the same date (formats with 12-hour fields or digits in their
// literals excepted: "HH" has no AM/PM here, and a literal digit stands for a
// non-digit only when reading). The first line is the date format, the rest the text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dbe/sqlite/compat/DateFormat.h"
#include "dbe/sqlite/compat/OracleText.h"

using namespace vazod::dbe::sqlite;

namespace {

void CheckNumber(std::string_view text, const Nls &nls) {
    const std::optional<double> read = ParseNumber(text, nls);
    if (!read || !std::isfinite(*read)) return;
    const std::string printed = NumberText(*read, nls);
    const std::optional<double> again = ParseNumber(printed, nls);
    if (!again || NumberText(*again, nls) != printed) std::abort();
}

bool RoundTrips(std::string_view format) {
    std::string upper;
    for (char c : format)
        upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    for (size_t at = upper.find("HH24"); at != std::string::npos; at = upper.find("HH24"))
        upper.erase(at, 4);
    if (upper.find("HH") != std::string::npos) return false;
    for (char c : upper)
        if (c >= '0' && c <= '9') return false;
    return true;
}

void CheckDate(std::string_view format, std::string_view text) {
    const bool isFormat = IsDateFormat(format);
    const std::optional<double> read = ParseDate(text, format);
    if (!read) return;
    if (!isFormat || !std::isfinite(*read)) std::abort(); // no field, yet a date
    const std::string printed = FormatDate(*read, format);
    if (!RoundTrips(format)) return;
    const std::optional<double> again = ParseDate(printed, format);
    if (!again || FormatDate(*again, format) != printed) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const size_t newline = input.find('\n');
    const std::string_view format = input.substr(0, newline);
    const std::string_view text =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    Nls comma;
    Nls point;
    point.decimal = '.';
    point.group = ',';
    CheckNumber(input, comma);
    CheckNumber(input, point);
    CheckNumber(text, comma);
    CheckDate(format, text);
    return 0;
}
