#include "fiscal/Amounts.h"

namespace vazod::fiscal {

std::string FormatCents(std::int64_t cents) {
    const bool negative = cents < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    const std::string digits = std::to_string(magnitude / 100);
    const unsigned fraction = static_cast<unsigned>(magnitude % 100);
    std::string text;
    if (negative) text.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back('.');
        text.push_back(digits[i]);
    }
    text.push_back(',');
    text.push_back(static_cast<char>('0' + fraction / 10));
    text.push_back(static_cast<char>('0' + fraction % 10));
    return text;
}

std::string FormatRate(int hundredths) {
    return FormatCents(hundredths);
}

} // namespace vazod::fiscal
