#pragma once
// Finding the installed font file for a report font, with fontconfig: the same
// family Qt paints with on screen (Arial -> Liberation Sans).

#include <string>

#include "report/PageModel.h"

namespace vazod::report {

// The TrueType file that stands in for `spec`'s family, weight and slant;
// throws core::Exception when there is none.
std::string TrueTypeFileFor(const FontSpec &spec);

} // namespace vazod::report
