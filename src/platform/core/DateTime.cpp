#include "core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/Exceptions.h"
#include "core/Text.h"

namespace vazod::core {
namespace {

constexpr double kMsPerDay = 86400000.0;
// Days from 0001-01-01 (proleptic Gregorian) to 1899-12-30.
constexpr long kDelta = 693594;

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Serial day number (days since 0001-01-01, day 1 = 0001-01-01).
long DaySerial(int y, int m, int d) {
    long n = d;
    for (int i = 1; i < m; ++i)
        n += DaysInMonth(y, i);
    const long py = y - 1;
    return n + py * 365 + py / 4 - py / 100 + py / 400;
}

// Days are counted whole; the time part of a negative date still counts forward
// within its day, as the host system does.
long WholeDays(TDateTime v) {
    return static_cast<long>(std::trunc(v));
}

long MillisOfDay(TDateTime v) {
    double frac = std::fabs(v - std::trunc(v));
    long ms = std::lround(frac * kMsPerDay);
    return ms >= 86400000L ? 86399999L : ms;
}

[[noreturn]] void InvalidDate(const std::string &text) {
    throw EConvertError("'" + text + "' is not a valid date");
}

std::vector<std::string> SplitNumbers(const std::string &s, char sep, bool &ok) {
    std::vector<std::string> parts;
    std::string cur;
    ok = true;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            cur += c;
        } else if (c == sep) {
            if (cur.empty()) ok = false;
            parts.push_back(cur);
            cur.clear();
        } else {
            ok = false;
        }
    }
    if (cur.empty()) ok = false;
    parts.push_back(cur);
    return parts;
}

bool ParseDatePart(const std::string &text, const FormatSettings &fs, TDateTime &out) {
    bool ok = false;
    auto parts = SplitNumbers(text, fs.DateSeparator, ok);
    if (!ok || parts.size() < 2 || parts.size() > 3) return false;
    for (auto &p : parts)
        if (p.size() > 4) return false;
    // Field order follows the short date format: the first of d, m, y that appears.
    std::string order;
    for (char c : fs.ShortDateFormat) {
        char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos) order += l;
    }
    if (order.size() != 3) order = "dmy";
    int d = 0, m = 0, y = 0;
    const DateParts today = DecodeDate(Date());
    bool yearGiven = parts.size() == 3;
    if (!yearGiven) order.erase(order.find('y'), 1);
    for (size_t i = 0; i < parts.size(); ++i) {
        int v = std::stoi(parts[i]);
        switch (order[i]) {
        case 'd': d = v; break;
        case 'm': m = v; break;
        case 'y':
            y = v;
            if (parts[i].size() <= 2) {
                // Two-digit years fall within 50 years either side of this year.
                int century = today.Year - today.Year % 100;
                y += century;
                if (y < today.Year - 50)
                    y += 100;
                else if (y > today.Year + 49)
                    y -= 100;
            }
            break;
        }
    }
    if (!yearGiven) y = today.Year;
    if (!IsValidDate(y, m, d)) return false;
    out = EncodeDate(y, m, d);
    return true;
}

bool ParseTimePart(const std::string &text, const FormatSettings &fs, TDateTime &out) {
    bool ok = false;
    auto parts = SplitNumbers(text, fs.TimeSeparator, ok);
    if (!ok || parts.size() < 2 || parts.size() > 3) return false;
    for (auto &p : parts)
        if (p.size() > 2) return false;
    int h = std::stoi(parts[0]), n = std::stoi(parts[1]);
    int s = parts.size() == 3 ? std::stoi(parts[2]) : 0;
    if (h > 23 || n > 59 || s > 59) return false;
    out = EncodeTime(h, n, s, 0);
    return true;
}

} // namespace

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    return date < 0 ? date - time : date + time;
}

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

TDateTime EncodeDate(int year, int month, int day) {
    if (!IsValidDate(year, month, day)) throw EConvertError("Invalid argument to date encode");
    return static_cast<double>(DaySerial(year, month, day) - kDelta);
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 ||
        msec > 999)
        throw EConvertError("Invalid argument to time encode");
    return (((hour * 60.0 + min) * 60.0 + sec) * 1000.0 + msec) / kMsPerDay;
}

DateParts DecodeDate(TDateTime value) {
    long serial = WholeDays(value) + kDelta; // days since 0001-01-01, 1-based
    if (serial <= 0) return {};
    // Civil-from-days on a 400-year cycle.
    long n = serial - 1;
    long y400 = n / 146097;
    n %= 146097;
    long y100 = n / 36524;
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    long y4 = n / 1461;
    n %= 1461;
    long y1 = n / 365;
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    int month = 1;
    while (n >= DaysInMonth(year, month)) {
        n -= DaysInMonth(year, month);
        ++month;
    }
    return {year, month, static_cast<int>(n + 1)};
}

TimeParts DecodeTime(TDateTime value) {
    long ms = MillisOfDay(value);
    TimeParts t;
    t.Hour = static_cast<int>(ms / 3600000);
    t.Min = static_cast<int>(ms / 60000 % 60);
    t.Sec = static_cast<int>(ms / 1000 % 60);
    t.MSec = static_cast<int>(ms % 1000);
    return t;
}

TDateTime Date() {
    return std::trunc(Now());
}

TDateTime Now() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t tt = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&tt, &local);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), ms);
}

std::string FormatDateTime(const std::string &pattern, TDateTime value, const FormatSettings &fs) {
    const DateParts d = DecodeDate(value);
    const TimeParts t = DecodeTime(value);
    std::string out;
    char buf[16];
    for (size_t i = 0; i < pattern.size();) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
        size_t run = 1;
        while (i + run < pattern.size() &&
               std::tolower(static_cast<unsigned char>(pattern[i + run])) == c)
            ++run;
        auto num = [&](int v, int width) {
            if (v < 0 || v > 99999) { // what snprintf pads; the common case below is its own
                std::snprintf(buf, sizeof buf, "%0*d", width, v);
                out += buf;
                return;
            }
            int digits = 1;
            for (int x = v; x >= 10; x /= 10)
                ++digits;
            out.append(static_cast<size_t>(std::max(0, width - digits)), '0');
            char *end = buf + digits;
            for (char *p = end; p != buf; v /= 10)
                *--p = static_cast<char>('0' + v % 10);
            out.append(buf, end);
        };
        switch (c) {
        case 'd': num(d.Day, run >= 2 ? 2 : 1); break;
        case 'm': num(d.Month, run >= 2 ? 2 : 1); break;
        case 'y':
            if (run >= 3)
                num(d.Year, 4);
            else
                num(d.Year % 100, 2);
            break;
        case 'h': num(t.Hour, run >= 2 ? 2 : 1); break;
        case 'n': num(t.Min, run >= 2 ? 2 : 1); break;
        case 's': num(t.Sec, run >= 2 ? 2 : 1); break;
        case 'z': num(t.MSec, run >= 3 ? 3 : 1); break;
        case '/': out.append(run, fs.DateSeparator); break;
        case ':': out.append(run, fs.TimeSeparator); break;
        default: out.append(pattern, i, run); break;
        }
        i += run;
    }
    return out;
}

std::string DateToStr(TDateTime value, const FormatSettings &fs) {
    return FormatDateTime(fs.ShortDateFormat, value, fs);
}

std::string DateTimeToStr(TDateTime value, const FormatSettings &fs) {
    std::string s = DateToStr(value, fs);
    if (MillisOfDay(value) != 0) s += " " + FormatDateTime(fs.LongTimeFormat, value, fs);
    return s;
}

bool TryStrToDate(const std::string &text, TDateTime &out, const FormatSettings &fs) {
    return ParseDatePart(Trim(text), fs, out);
}

TDateTime StrToDate(const std::string &text, const FormatSettings &fs) {
    TDateTime v = 0;
    if (!TryStrToDate(text, v, fs)) InvalidDate(text);
    return v;
}

TDateTime StrToDateTime(const std::string &text, const FormatSettings &fs) {
    const std::string s = Trim(text);
    const size_t space = s.find(' ');
    TDateTime date = 0, time = 0;
    if (space == std::string::npos) {
        if (!ParseDatePart(s, fs, date)) InvalidDate(text);
        return date;
    }
    if (!ParseDatePart(s.substr(0, space), fs, date) ||
        !ParseTimePart(Trim(s.substr(space + 1)), fs, time))
        InvalidDate(text);
    return ComposeDateTime(date, time);
}

} // namespace vazod::core
