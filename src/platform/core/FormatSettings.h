#pragma once
// The library's own number and date settings. They are separate from anything the
// host process has set: changing them never touches the host, and the host's
// locale calls never change them after load.

#include <string>

namespace vazod::core {

struct FormatSettings {
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "dd/mm/yyyy";
    std::string LongTimeFormat = "hh:nn:ss";

    // Brazilian settings, for tests and for processes without a usable locale.
    static FormatSettings Brazilian();
    // Separators of the locale the environment names (LC_ALL, LC_NUMERIC, LANG);
    // Brazilian ones when it names none or the neutral C/POSIX locale.
    // Short date format "dd/mm/yyyy".
    static FormatSettings FromProcessLocale();
};

// The library-wide settings every conversion uses unless it is given others.
FormatSettings &LibrarySettings();

// Reads the separators of the process locale into the library settings and sets the
// short date format "dd/mm/yyyy". Called once when the library loads.
void InitLibrarySettings();

// Pins the library settings for the lifetime of the object, then restores them.
class ScopedFormatSettings {
  public:
    explicit ScopedFormatSettings(const FormatSettings &settings);
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings &) = delete;
    ScopedFormatSettings &operator=(const ScopedFormatSettings &) = delete;

  private:
    FormatSettings saved_;
};

} // namespace vazod::core
