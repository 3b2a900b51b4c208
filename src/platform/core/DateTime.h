#pragma once
// Date-time as the host system counts it: a double holding days since 30/12/1899,
// the fraction being the time of day (0.125 is three hours).

#include <string>

#include "core/FormatSettings.h"

namespace vazod::core {

using TDateTime = double;

struct DateParts {
    int Year = 0, Month = 0, Day = 0;
};
struct TimeParts {
    int Hour = 0, Min = 0, Sec = 0, MSec = 0;
};

bool IsValidDate(int year, int month, int day);
// Raise EConvertError on an impossible date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
// A day and a time of day as one value. Before 30/12/1899 the days count down while
// the time still counts forward within its day (-1.25 is 29/12/1899 06:00), so the
// time is taken away there, not added.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);
DateParts DecodeDate(TDateTime value);
TimeParts DecodeTime(TDateTime value);

TDateTime Date(); // today, local time, at midnight
TDateTime Now();  // local date and time

// Formats with a pattern of d, dd, m, mm, yy, yyyy, h, hh, n, nn, s, ss, z, zzz
// and literal characters; '/' and ':' print the settings' separators.
std::string FormatDateTime(const std::string &pattern, TDateTime value,
                           const FormatSettings &fs = LibrarySettings());

// Short date format, the time appended when the value is not midnight.
std::string DateTimeToStr(TDateTime value, const FormatSettings &fs = LibrarySettings());
std::string DateToStr(TDateTime value, const FormatSettings &fs = LibrarySettings());

// Reads "d/m/y" in the order of the short date format (two-digit years windowed
// around the current century), optionally followed by "h:n[:s]". Unreadable text
// or an impossible date raises EConvertError "'text' is not a valid date".
TDateTime StrToDate(const std::string &text, const FormatSettings &fs = LibrarySettings());
TDateTime StrToDateTime(const std::string &text, const FormatSettings &fs = LibrarySettings());
bool TryStrToDate(const std::string &text, TDateTime &out,
                  const FormatSettings &fs = LibrarySettings());

} // namespace vazod::core
