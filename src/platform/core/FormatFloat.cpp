#include "core/FormatFloat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace vazod::core {
namespace {

// A non-negative decimal number as digit strings.
struct Decimal {
    std::string intDigits = "0"; // no leading zeros except a lone "0"
    std::string fracDigits;      // exactly the requested count
    bool IsZero() const {
        return intDigits == "0" && fracDigits.find_first_not_of('0') == std::string::npos;
    }
};

Decimal ToDecimal(double magnitude, int decimals) {
    Decimal d;
    d.fracDigits.assign(static_cast<size_t>(decimals), '0');
    if (!(magnitude > 0) || !std::isfinite(magnitude)) return d;
    // to_chars ignores the C locale, which a Qt host sets from the environment.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    *res.ptr = '\0'; // d.dddddddddddddde+XX
    const char *p = buf;
    char significant[32];
    size_t count = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') significant[count++] = *p;
    const int exp = std::atoi(p + 1);
    // The digits placed so that they start at 10^exp, padded to cover every position:
    // on the stack when they fit (an amount's always do).
    int intLen = std::max(exp + 1, 1);                  // digits before the point
    const int lead = exp + 1 <= 0 ? -(exp + 1) + 1 : 0; // zeros before the first digit
    const size_t need = static_cast<size_t>(intLen + decimals + 1);
    const size_t size = std::max(static_cast<size_t>(lead) + count, need) + 1;
    char stack[96];
    std::vector<char> heap(size > sizeof stack ? size : 0);
    char *placed = size > sizeof stack ? heap.data() : stack;
    std::memset(placed, '0', size);
    std::memcpy(placed + lead, significant, count);
    // Round half away from zero at the last kept position.
    const size_t keep = static_cast<size_t>(intLen + decimals);
    bool carry = placed[keep] >= '5';
    for (size_t i = keep; carry && i > 0; --i) {
        if (placed[i - 1] == '9') {
            placed[i - 1] = '0';
        } else {
            ++placed[i - 1];
            carry = false;
        }
    }
    if (carry) { // 9.99 -> 10.0: one more integer digit, the 1 before the others
        std::memmove(placed + 1, placed, keep);
        placed[0] = '1';
        ++intLen;
    }
    size_t first = 0; // leading zeros of the integer part go, but for a lone 0
    while (first + 1 < static_cast<size_t>(intLen) && placed[first] == '0')
        ++first;
    d.intDigits.assign(placed + first, static_cast<size_t>(intLen) - first);
    d.fracDigits.assign(placed + intLen, static_cast<size_t>(decimals));
    return d;
}

std::string Group(const std::string &intDigits, char sep) {
    std::string out;
    const size_t n = intDigits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += sep;
        out += intDigits[i];
    }
    return out;
}

struct Section {
    std::string prefix, suffix;
    bool hasDigits = false;
    bool grouping = false;
    int minInt = 0;  // digits forced before the point
    int minFrac = 0; // digits forced after the point
    int maxFrac = 0; // digits allowed after the point
};

std::vector<std::string> SplitSections(const std::string &pattern) {
    std::vector<std::string> out(1);
    char quote = 0;
    for (char c : pattern) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

Section ParseSection(const std::string &text) {
    Section s;
    bool afterPoint = false;
    bool seenZero = false;
    int intPlaces = 0, intPlacesFromZero = 0, fracPlaces = 0;
    std::string literal;
    char quote = 0;
    auto flushLiteral = [&] {
        (s.hasDigits ? s.suffix : s.prefix) += literal;
        literal.clear();
    };
    for (char c : text) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                literal += c;
            continue;
        }
        switch (c) {
        case '"':
        case '\'': quote = c; break;
        case '0':
        case '#':
            if (!s.hasDigits)
                flushLiteral();
            else if (!literal.empty())
                flushLiteral();
            s.hasDigits = true;
            if (afterPoint) {
                ++fracPlaces;
                if (c == '0') s.minFrac = fracPlaces;
            } else {
                ++intPlaces;
                if (c == '0') seenZero = true;
                if (seenZero) ++intPlacesFromZero;
            }
            break;
        case '.':
            if (!afterPoint && (s.hasDigits || literal.empty())) {
                if (!literal.empty()) flushLiteral();
                afterPoint = true;
                s.hasDigits = true;
            } else {
                literal += c;
            }
            break;
        case ',':
            if (!afterPoint) {
                if (!s.hasDigits && !literal.empty()) flushLiteral();
                s.grouping = true;
                s.hasDigits = true;
            } else {
                literal += c;
            }
            break;
        default: literal += c; break;
        }
    }
    flushLiteral();
    s.minInt = intPlacesFromZero;
    s.maxFrac = fracPlaces;
    return s;
}

std::string Render(const Section &s, const Decimal &d, const FormatSettings &fs) {
    if (!s.hasDigits) return s.prefix + s.suffix;
    std::string intPart = d.intDigits == "0" ? "" : d.intDigits;
    if (static_cast<int>(intPart.size()) < s.minInt)
        intPart.insert(0, static_cast<size_t>(s.minInt) - intPart.size(), '0');
    if (s.grouping) intPart = Group(intPart, fs.ThousandSeparator);
    std::string frac = d.fracDigits;
    while (static_cast<int>(frac.size()) > s.minFrac && frac.back() == '0')
        frac.pop_back();
    std::string out = s.prefix + intPart;
    if (!frac.empty()) out += fs.DecimalSeparator + frac;
    return out + s.suffix;
}

// A pattern read into its sections, once: a report formats every amount of every
// record with the few patterns of its definition.
struct Pattern {
    std::string text;
    Section positive, negative, zero;
    bool hasNegative = false, hasZero = false;
};

const Pattern &Parsed(const std::string &text) {
    thread_local std::vector<Pattern> patterns;
    for (const Pattern &p : patterns)
        if (p.text == text) return p;
    if (patterns.size() >= 16) patterns.clear(); // a bound, not a working set
    Pattern p;
    p.text = text;
    const auto texts = SplitSections(text);
    p.positive = ParseSection(texts[0]);
    p.hasNegative = texts.size() >= 2 && !texts[1].empty();
    if (p.hasNegative) p.negative = ParseSection(texts[1]);
    p.hasZero = texts.size() >= 3 && !texts[2].empty();
    if (p.hasZero) p.zero = ParseSection(texts[2]);
    patterns.push_back(std::move(p));
    return patterns.back();
}

} // namespace

std::string FormatFloat(const std::string &pattern, double value, const FormatSettings &fs) {
    if (pattern.empty()) return FloatToStr(value, fs);
    const Pattern &p = Parsed(pattern);
    Decimal d = ToDecimal(std::fabs(value), p.positive.maxFrac);

    if (d.IsZero() && p.hasZero) return Render(p.zero, ToDecimal(0, p.zero.maxFrac), fs);
    if (value < 0 && !d.IsZero()) {
        if (p.hasNegative)
            return Render(p.negative, ToDecimal(std::fabs(value), p.negative.maxFrac), fs);
        return "-" + Render(p.positive, d, fs);
    }
    return Render(p.positive, d, fs);
}

std::string FormatFixed(double value, int decimals, const FormatSettings &fs) {
    const Decimal d = ToDecimal(std::fabs(value), decimals);
    std::string out = (value < 0 && !d.IsZero()) ? "-" : "";
    out += d.intDigits;
    if (decimals > 0) out += fs.DecimalSeparator + d.fracDigits;
    return out;
}

std::string FormatGrouped(double value, int decimals, const FormatSettings &fs) {
    const Decimal d = ToDecimal(std::fabs(value), decimals);
    std::string out = (value < 0 && !d.IsZero()) ? "-" : "";
    out += Group(d.intDigits, fs.ThousandSeparator);
    if (decimals > 0) out += fs.DecimalSeparator + d.fracDigits;
    return out;
}

std::string FloatToStr(double value, const FormatSettings &fs) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string s(buf, res.ptr);
    for (char &c : s)
        if (c == 'e') c = 'E';
    for (char &c : s)
        if (c == '.') c = fs.DecimalSeparator;
    return s;
}

} // namespace vazod::core
