#pragma once
// Number formatting with the host system's pattern language.
//
// A pattern has up to three sections separated by ';': positive, negative, zero.
// '0' is a digit that always prints, '#' one that prints when significant, the
// first '.' is the decimal point, a ',' among the integer digits turns on thousands
// grouping. Anything else (or text in quotes) is printed as it stands. When the
// negative section is given it prints without an automatic minus sign.
// Rounding is to the nearest, halves away from zero, on the value read to 15
// significant digits, so sums such as 0.1 + 0.2 print as the cents they mean.

#include <string>

#include "core/FormatSettings.h"

namespace vazod::core {

std::string FormatFloat(const std::string &pattern, double value,
                        const FormatSettings &fs = LibrarySettings());

// Fixed form: `decimals` digits after the decimal separator, no grouping.
std::string FormatFixed(double value, int decimals, const FormatSettings &fs = LibrarySettings());
// Grouped form: the same with thousands separators.
std::string FormatGrouped(double value, int decimals, const FormatSettings &fs = LibrarySettings());
// Shortest general form, up to 15 significant digits.
std::string FloatToStr(double value, const FormatSettings &fs = LibrarySettings());

} // namespace vazod::core
