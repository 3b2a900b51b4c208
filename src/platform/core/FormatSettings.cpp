#include "core/FormatSettings.h"

#include <clocale>
#include <cstdlib>
#include <locale>
#include <string>

namespace vazod::core {

FormatSettings FormatSettings::Brazilian() {
    return FormatSettings{};
}

namespace {

// The locale the environment names for numbers (LC_ALL, LC_NUMERIC, LANG).
std::string EnvironmentNumericLocale() {
    for (const char *name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char *value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return "";
}

bool IsNeutralLocale(const std::string &name) {
    return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

} // namespace

FormatSettings FormatSettings::FromProcessLocale() {
    FormatSettings s; // Brazilian: the settings the system's books are kept in
    // A process that names no real locale (C, POSIX) keeps the Brazilian settings.
    if (IsNeutralLocale(EnvironmentNumericLocale())) return s;
    // The environment's locale is read without changing the process's C locale:
    // the host's settings stay as the host left them.
    try {
        std::locale envLocale("");
        const auto &np = std::use_facet<std::numpunct<char>>(envLocale);
        s.DecimalSeparator = np.decimal_point();
        const char thousands = np.thousands_sep();
        // Some locales have no grouping character; take the one that pairs with the
        // decimal separator so grouped numbers stay readable.
        s.ThousandSeparator = (thousands != 0 && thousands != s.DecimalSeparator)
                                  ? thousands
                                  : (s.DecimalSeparator == ',' ? '.' : ',');
    } catch (const std::exception &) {
        // The locale the environment names is not installed: keep the defaults.
    }
    s.ShortDateFormat = "dd/mm/yyyy";
    return s;
}

FormatSettings &LibrarySettings() {
    static FormatSettings settings;
    return settings;
}

void InitLibrarySettings() {
    LibrarySettings() = FormatSettings::FromProcessLocale();
}

ScopedFormatSettings::ScopedFormatSettings(const FormatSettings &settings)
    : saved_(LibrarySettings()) {
    LibrarySettings() = settings;
}

ScopedFormatSettings::~ScopedFormatSettings() {
    LibrarySettings() = saved_;
}

} // namespace vazod::core
