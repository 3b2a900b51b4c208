#pragma once
// Oracle date format models (DD, MM, YYYY, YY, RRRR, HH24, HH, MI, SS, literal
// punctuation and "quoted text") over the stand-in's date values: REAL days since
// 30/12/1899 (see README.md).

#include <optional>
#include <string>
#include <string_view>

namespace vazod::dbe::sqlite {

bool IsDateFormat(std::string_view format);
std::string FormatDate(double days, std::string_view format);
// Reads text by the format; the time part may be left out. nullopt when the text does
// not match or names an impossible date.
std::optional<double> ParseDate(std::string_view text, std::string_view format);

} // namespace vazod::dbe::sqlite
