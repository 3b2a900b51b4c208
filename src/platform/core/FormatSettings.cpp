#include "core/FormatSettings.h"

#include <clocale>
#include <locale>
#include <string>

namespace vazod::core {

FormatSettings FormatSettings::Brazilian() { return FormatSettings{}; }

FormatSettings FormatSettings::FromProcessLocale() {
    FormatSettings s;
    // The environment's locale, read without changing the process's C locale:
    // the host's settings stay as the host left them.
    try {
        std::locale envLocale("");
        const auto &np = std::use_facet<std::numpunct<char>>(envLocale);
        s.DecimalSeparator = np.decimal_point();
        const char thousands = np.thousands_sep();
        // The C locale has no grouping character; fall back to the one that pairs
        // with the decimal separator so grouped numbers stay readable.
        s.ThousandSeparator = (thousands != 0 && thousands != s.DecimalSeparator)
                                  ? thousands
                                  : (s.DecimalSeparator == ',' ? '.' : ',');
    } catch (const std::exception &) {
        // Locale named by the environment is not installed: keep the defaults.
    }
    s.ShortDateFormat = "dd/mm/yyyy";
    return s;
}

FormatSettings &LibrarySettings() {
    static FormatSettings settings;
    return settings;
}

void InitLibrarySettings() { LibrarySettings() = FormatSettings::FromProcessLocale(); }

ScopedFormatSettings::ScopedFormatSettings(const FormatSettings &settings)
    : saved_(LibrarySettings()) {
    LibrarySettings() = settings;
}

ScopedFormatSettings::~ScopedFormatSettings() { LibrarySettings() = saved_; }

} // namespace vazod::core
