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

// Reads the format as the date formatter does (quoted text, then the longest field
// names first) and tells whether it holds neither a 12-hour field nor a digit in its
// literal text.
bool RoundTrips(std::string_view format) {
    static constexpr std::string_view kFields[] = {"YYYY", "RRRR", "HH24", "HH12", "YY", "RR",
                                                   "MM",   "DD",   "HH",   "MI",   "SS"};
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '"') {
            const size_t end = format.find('"', i + 1);
            const size_t stop = end == std::string_view::npos ? format.size() : end;
            for (size_t k = i + 1; k < stop; ++k)
                if (format[k] >= '0' && format[k] <= '9') return false;
            i = stop + 1;
            continue;
        }
        bool field = false;
        for (std::string_view name : kFields) {
            if (format.size() - i < name.size()) continue;
            bool same = true;
            for (size_t k = 0; k < name.size() && same; ++k) {
                char c = format[i + k];
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
                same = c == name[k];
            }
            if (!same) continue;
            if (name == "HH12" || name == "HH") return false;
            i += name.size();
            field = true;
            break;
        }
        if (field) continue;
        if (format[i] >= '0' && format[i] <= '9') return false;
        ++i;
    }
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
