#include "fiscal/Figures.h"

#include <cstdio>
#include <cstdlib>

namespace vazod::fiscal {

bool ParseDecimal(std::string_view text, int decimals, std::int64_t &out) {
    std::size_t i = 0;
    while (i < text.size() &&
           (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    std::size_t end = text.size();
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\n' ||
                       text[end - 1] == '\r'))
        --end;
    text = text.substr(i, end - i);
    if (text.empty()) return false;
    bool negative = false;
    std::size_t p = 0;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        ++p;
    }
    std::int64_t whole = 0, fraction = 0;
    int digits = 0, fractionDigits = 0;
    bool roundUp = false, point = false;
    constexpr std::int64_t kLimit = 1'000'000'000'000'000; // 10^15 units: far past any amount
    for (; p < text.size(); ++p) {
        const char c = text[p];
        if (c == '.' || c == ',') {
            if (point) return false;
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        ++digits;
        if (!point) {
            whole = whole * 10 + (c - '0');
            if (whole > kLimit) return false;
        } else if (fractionDigits < decimals) {
            fraction = fraction * 10 + (c - '0');
            ++fractionDigits;
        } else if (fractionDigits == decimals) {
            roundUp = c >= '5';
            ++fractionDigits;
        }
    }
    if (digits == 0) return false;
    for (; fractionDigits < decimals; ++fractionDigits)
        fraction *= 10;
    std::int64_t scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    std::int64_t value = whole * scale + fraction + (roundUp ? 1 : 0);
    out = negative ? -value : value;
    return true;
}

std::string CentsWithPoint(std::int64_t value) {
    char text[32];
    const bool negative = value < 0;
    const std::uint64_t v = negative ? static_cast<std::uint64_t>(-value) : value;
    std::snprintf(text, sizeof text, "%s%llu.%02llu", negative ? "-" : "",
                  static_cast<unsigned long long>(v / 100),
                  static_cast<unsigned long long>(v % 100));
    return text;
}

std::string RateWithPoint(int hundredths) {
    return CentsWithPoint(hundredths);
}

const char *SituationName(Situation s) {
    switch (s) {
    case Situation::Authorised: return "autorizada";
    case Situation::Cancelled: return "cancelada";
    case Situation::Denied: return "denegada";
    }
    return "";
}

std::string FormatNumber(std::int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

std::string FormatRange(std::int64_t first, std::int64_t last) {
    if (first == last) return FormatNumber(first);
    return FormatNumber(first) + " a " + FormatNumber(last);
}

void DocumentFigures::Add(const BookLine &line) {
    lines[{line.cfop, line.aliquotaIcms}] +=
        LineFigures{line.baseIcms, line.icms, line.ipi, line.icmsSt};
}

} // namespace vazod::fiscal
