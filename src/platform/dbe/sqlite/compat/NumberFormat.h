#pragma once
// TO_CHAR(n, 'fmt') with Oracle's number format models: 9 (digit, blank when a
// leading zero), 0 (digit, zero kept), . or D (decimal character), , or G (group
// separator), a leading FM (no padding), S or MI (explicit sign). Without FM the
// result is padded to the format's width plus one position for the sign, which is
// a blank for positive numbers: TO_CHAR(1, '09') is " 01". A number too wide for
// the format gives '#' repeated over the whole width.

#include <optional>
#include <string>
#include <string_view>

#include "dbe/sqlite/compat/Nls.h"

namespace vazod::dbe::sqlite {

// nullopt when the format is not a number format this function knows.
std::optional<std::string> FormatNumber(double value, std::string_view format, const Nls &nls);

} // namespace vazod::dbe::sqlite
