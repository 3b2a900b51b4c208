#pragma once
// Text helpers with the host system's semantics.

#include <string>
#include <string_view>
#include <vector>

#include "core/FormatSettings.h"

namespace vazod::core {

// Removes leading and trailing blanks and control characters (code <= 32).
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Only the ASCII letters a-z / A-Z change; accented letters stay as they are.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b); // ASCII case-insensitive

// "'%s' is not a valid integer value" (EConvertError) on anything but an optional
// sign and digits (surrounding blanks allowed) that fit in 32 bits.
int StrToInt(const std::string &s);
bool TryStrToInt(const std::string &s, int &out);
int StrToIntDef(const std::string &s, int def);
long long StrToInt64(const std::string &s);

// Decimal separator from the settings; thousands separators are not accepted.
// "'%s' is not a valid floating point value" on failure.
double StrToFloat(const std::string &s, const FormatSettings &fs = LibrarySettings());
bool TryStrToFloat(const std::string &s, double &out, const FormatSettings &fs = LibrarySettings());

// Replaces every occurrence of `from` by `to`.
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to);
// Splits on a character; an empty input gives one empty field.
std::vector<std::string> Split(std::string_view s, char sep);
// Doubles every single quote and wraps the text in quotes: a safe SQL literal.
std::string QuotedStr(std::string_view s);

} // namespace vazod::core
