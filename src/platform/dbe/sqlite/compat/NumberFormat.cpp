/*
 * Prints a number by an Oracle number format. ParseModel first turns the format into a Model, or
 * gives nullopt, which ToChar takes as the cue to try the text as a date format. FormatNumber then
 * rounds the absolute value to the model's decimals, splits the digits at the decimal point, lays
 * the integer digits into the format's slots from the right, and finally adds the sign and, for
 * FM, strips the padding.
 */
#include "dbe/sqlite/compat/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vazod::dbe::sqlite {

namespace {

struct Model {
    bool fm = false;
    enum class Sign { Default, LeadingS, TrailingS, TrailingMI } sign = Sign::Default;
    // Group separators are stored already resolved to the character to print, mixed in with the
    // digit slots.
    std::string integer; // the 9/0/,/G characters before the decimal point
    int decimals = 0;    // digits after it
    bool hasPoint = false;
    char point = '.';
};

// Date formats must fail here, since ToChar tries this first: 'DD/MM/YYYY' is refused at its
// second D, because only one decimal point is allowed.
std::optional<Model> ParseModel(std::string_view f, const Nls &nls) {
    Model m;
    std::string upper;
    for (char c : f)
        upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    std::string_view s = upper;
    if (s.substr(0, 2) == "FM") {
        m.fm = true;
        s.remove_prefix(2);
    }
    // FM has to be gone before this test for 'FMS99' to show its S in front. At most one sign
    // marker is removed; a second one is refused by the loop below.
    if (!s.empty() && s.front() == 'S') {
        m.sign = Model::Sign::LeadingS;
        s.remove_prefix(1);
    } else if (s.size() >= 2 && s.substr(s.size() - 2) == "MI") {
        m.sign = Model::Sign::TrailingMI;
        s.remove_suffix(2);
    } else if (!s.empty() && s.back() == 'S') {
        m.sign = Model::Sign::TrailingS;
        s.remove_suffix(1);
    }
    // Covers the empty format and those with only a prefix or sign, such as 'FM' or 'MI'; the
    // latter is then free to mean minutes.
    if (s.empty()) return std::nullopt;
    for (char c : s) {
        if (c == '9' || c == '0') {
            if (m.hasPoint)
                ++m.decimals;
            else
                m.integer += c;
        } else if ((c == ',' || c == 'G') && !m.hasPoint) {
            // G and D follow the connection's NLS settings, while ',' and '.' print as themselves.
            m.integer += c == 'G' ? nls.group : ',';
        } else if ((c == '.' || c == 'D') && !m.hasPoint) {
            m.hasPoint = true;
            m.point = c == 'D' ? nls.decimal : '.';
        } else {
            return std::nullopt;
        }
    }
    return m;
}

} // namespace

std::optional<std::string> FormatNumber(double value, std::string_view format, const Nls &nls) {
    auto parsed = ParseModel(format, nls);
    if (!parsed) return std::nullopt;
    const Model &m = *parsed;
    const bool negative = value < 0;
    // Oracle rounds half away from zero on the decimal value; the small allowance
    // absorbs binary representation error (12.345 is stored as 12.34499...).
    const double scaled = std::fabs(value) * std::pow(10.0, m.decimals);
    const double rounded = std::floor(scaled + 0.5 + 1e-9 * std::max(1.0, scaled));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", rounded);
    std::string all = buf;
    // Pads so that at least one digit is left for the integer part: 0.05 with two decimals gives
    // "5", padded to "005" and split into "0" and "05".
    if (all.size() <= static_cast<size_t>(m.decimals))
        all.insert(0, static_cast<size_t>(m.decimals) + 1 - all.size(), '0');
    std::string intDigits = all.substr(0, all.size() - static_cast<size_t>(m.decimals));
    const std::string fracDigits = all.substr(all.size() - static_cast<size_t>(m.decimals));
    if (intDigits == "0")
        intDigits.clear(); // a zero integer part prints only where the format keeps zeros

    int slots = 0;
    // Index of the leftmost 0 among the digit slots, separators not counted. From that slot
    // rightwards zeros are kept: in '990' it is 2, so only the last position prints a zero.
    size_t firstZero = std::string::npos;
    for (size_t i = 0; i < m.integer.size(); ++i) {
        if (m.integer[i] == '9' || m.integer[i] == '0') {
            if (m.integer[i] == '0' && firstZero == std::string::npos)
                firstZero = static_cast<size_t>(slots);
            ++slots;
        }
    }
    const bool overflow = static_cast<int>(intDigits.size()) > slots;
    // The final 1 is the sign's position, which FM drops: 100 with '99' gives "###", and with
    // 'FM99' it gives "##".
    const size_t width =
        m.integer.size() + (m.hasPoint ? 1 + static_cast<size_t>(m.decimals) : 0) + 1;
    if (overflow) return std::string(m.fm ? width - 1 : width, '#');
    // A value below 1 with only 9s before the point still shows one 0 when the format
    // has no decimals (TO_CHAR(0, '99') is "  0").
    if (intDigits.empty() && firstZero == std::string::npos && m.decimals == 0 && slots > 0)
        intDigits = "0";

    // Fill the integer part from the right.
    std::string body;
    // digitIndex walks the digits and slot walks the format's digit positions, both from the
    // right; separators move neither.
    int digitIndex = static_cast<int>(intDigits.size()) - 1;
    int slot = slots - 1;
    for (size_t i = m.integer.size(); i-- > 0;) {
        const char f = m.integer[i];
        const bool keepZero =
            firstZero != std::string::npos && static_cast<size_t>(slot) >= firstZero;
        if (f == '9' || f == '0') {
            if (digitIndex >= 0)
                body.insert(body.begin(), intDigits[static_cast<size_t>(digitIndex--)]);
            else
                body.insert(body.begin(), keepZero ? '0' : ' ');
            --slot;
        } else { // group separator: shown only between printed digits
            // By now slot is the digit position to the left of the separator. With '9,999', 1234
            // prints "1,234", but 12 has no digits left here, so the comma becomes a blank.
            const bool digitsLeft = digitIndex >= 0 || (firstZero != std::string::npos &&
                                                        static_cast<size_t>(slot) >= firstZero);
            body.insert(body.begin(), digitsLeft ? f : ' ');
        }
    }
    if (m.hasPoint) body += m.point + fracDigits;

    std::string out;
    switch (m.sign) {
    case Model::Sign::Default:
    case Model::Sign::LeadingS: {
        // The sign sits right before the first printed character.
        const char sign = negative ? '-' : (m.sign == Model::Sign::LeadingS ? '+' : ' ');
        // For -5 with '999' the body is "  5" and the result "  -5", keeping the full width of
        // four.
        size_t firstPrinted = body.find_first_not_of(' ');
        if (firstPrinted == std::string::npos) firstPrinted = body.size();
        out = body.substr(0, firstPrinted) + sign + body.substr(firstPrinted);
        break;
    }
    case Model::Sign::TrailingS: out = body + (negative ? '-' : '+'); break;
    case Model::Sign::TrailingMI: out = body + (negative ? '-' : ' '); break;
    }
    if (m.fm) {
        // Trimming both ends also removes the blank that stands for a positive sign, leading or
        // trailing.
        const size_t b = out.find_first_not_of(' ');
        const size_t e = out.find_last_not_of(' ');
        out = b == std::string::npos ? "" : out.substr(b, e - b + 1);
    }
    return out;
}

} // namespace vazod::dbe::sqlite
