/*
 * Trimming, ASCII case, number reading, replacing and splitting, none of it dependent on the
 * host's locale for letters or decimal signs. The Try functions do the parsing and leave their
 * output untouched on failure; StrToInt, StrToIntDef and StrToFloat wrap them to raise an error or
 * give a default. StrToInt64 parses by itself through strtoll.
 */
#include "core/Text.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>

#include "core/Exceptions.h"

namespace vazod::core {
namespace {
bool IsBlank(char c) {
    // Without the cast, bytes above 127 would be negative where char is signed, and accented
    // letters would be trimmed as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}
} // namespace

std::string TrimLeft(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && IsBlank(s[b]))
        ++b;
    return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && IsBlank(s[e - 1]))
        --e;
    return std::string(s.substr(0, e));
}

std::string Trim(std::string_view s) {
    return TrimLeft(TrimRight(s));
}

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (char &c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string LowerCase(std::string_view s) {
    std::string r(s);
    for (char &c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

bool SameText(std::string_view a, std::string_view b) {
    return UpperCase(a) == UpperCase(b);
}

bool TryStrToInt(const std::string &s, int &out) {
    long long v = 0;
    const std::string t = Trim(s);
    if (t.empty()) return false;
    size_t i = 0;
    bool neg = false;
    if (t[0] == '+' || t[0] == '-') {
        neg = t[0] == '-';
        i = 1;
    }
    if (i == t.size()) return false;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        v = v * 10 + (t[i] - '0');
        // The limit is one above INT_MAX so that -2147483648 can still be read; the sign is
        // applied later. Stopping here also keeps a long run of digits from overflowing v.
        if (v > 2147483648LL) return false;
    }
    if (neg) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    out = static_cast<int>(v);
    return true;
}

int StrToInt(const std::string &s) {
    int v = 0;
    if (!TryStrToInt(s, v)) throw EConvertError("'" + s + "' is not a valid integer value");
    return v;
}

int StrToIntDef(const std::string &s, int def) {
    int v = 0;
    return TryStrToInt(s, v) ? v : def;
}

long long StrToInt64(const std::string &s) {
    const std::string t = Trim(s);
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would otherwise reject
    // a good number.
    errno = 0;
    char *end = nullptr;
    long long v = std::strtoll(t.c_str(), &end, 10);
    if (t.empty() || *end != '\0' || errno == ERANGE)
        throw EConvertError("'" + s + "' is not a valid integer value");
    return v;
}

bool TryStrToFloat(const std::string &s, double &out, const FormatSettings &fs) {
    std::string t = Trim(s);
    if (t.empty()) return false;
    // Normalise to the C locale's point, refusing a point when it is not ours.
    std::string c;
    // With ',' as the decimal separator "1,5" becomes "1.5", while "1.5" itself is refused and not
    // misread.
    for (char ch : t) {
        if (ch == fs.DecimalSeparator)
            c += '.';
        else if (ch == '.' || ch == ',')
            return false;
        else
            c += ch;
    }
    // This also refuses words such as "inf" and "nan", which from_chars would accept.
    for (char ch : c)
        if (!((ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '+' || ch == 'e' ||
              ch == 'E'))
            return false;
    // from_chars takes a leading minus but not a plus.
    if (!c.empty() && c[0] == '+') c.erase(0, 1);
    // from_chars reads the C locale's form whatever locale the host process set.
    double v = 0;
    auto res = std::from_chars(c.data(), c.data() + c.size(), v);
    // Parsing must reach the end: "1,5,2" stops after 1.5 and fails, as does a number out of
    // range.
    if (res.ec != std::errc() || res.ptr != c.data() + c.size()) return false;
    out = v;
    return true;
}

double StrToFloat(const std::string &s, const FormatSettings &fs) {
    double v = 0;
    if (!TryStrToFloat(s, v, fs))
        throw EConvertError("'" + s + "' is not a valid floating point value");
    return v;
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    if (from.empty()) return s;
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        // Continues after the inserted text. QuotedStr replaces a quote by two, and searching
        // those again would never end.
        pos += to.size();
    }
    return s;
}

std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    // Runs one step past the end to close the last field, so "a;" split at ';' gives "a" and an
    // empty field.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            out.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

std::string QuotedStr(std::string_view s) {
    return "'" + ReplaceAll(std::string(s), "'", "''") + "'";
}

} // namespace vazod::core
