#include "routines/DocumentFormats.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/Text.h"

namespace vazod::hostdb {

namespace {

struct StateMask {
    std::string_view uf;
    std::string_view mask;
};

// State registration layouts as the states publish them; a state with two
// lengths has two rows.
constexpr std::array kStateMasks = {
    StateMask{"AC", "99.999.999/999-99"},  StateMask{"AL", "999999999"},
    StateMask{"AP", "999999999"},          StateMask{"AM", "99.999.999-9"},
    StateMask{"BA", "999999-99"},          StateMask{"BA", "9999999-99"},
    StateMask{"CE", "99999999-9"},         StateMask{"DF", "99.999.999/999-99"},
    StateMask{"ES", "999.999.99-9"},       StateMask{"GO", "99.999.999-9"},
    StateMask{"MA", "99999999-9"},         StateMask{"MT", "9999999999-9"},
    StateMask{"MS", "99.999.999-9"},       StateMask{"MG", "999.999.999/9999"},
    StateMask{"PA", "99-999999-9"},        StateMask{"PB", "99999999-9"},
    StateMask{"PR", "99999999-99"},        StateMask{"PE", "9999999-99"},
    StateMask{"PE", "99.9.999.9999999-9"}, StateMask{"PI", "999999999"},
    StateMask{"RJ", "99.999.99-9"},        StateMask{"RN", "99.999.999-9"},
    StateMask{"RN", "99.9.999.999-9"},     StateMask{"RS", "999/9999999"},
    StateMask{"RO", "9999999999999-9"},    StateMask{"RR", "99999999-9"},
    StateMask{"SC", "999.999.999"},        StateMask{"SP", "999.999.999.999"},
    StateMask{"SE", "99999999-9"},         StateMask{"TO", "99999999-9"},
    StateMask{"TO", "99.99.999999-9"},
};

std::size_t PlaceholderCount(std::string_view mask) {
    return static_cast<std::size_t>(std::count(mask.begin(), mask.end(), '9'));
}

bool HasLetter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

std::string FormatRg(const std::string &trimmed) {
    // Eight digits and a check character, which may be X.
    std::string compact;
    for (char c : trimmed) {
        if (std::isdigit(static_cast<unsigned char>(c)) || c == 'x' || c == 'X') {
            compact += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else if (c != '.' && c != '-' && c != ' ') {
            return trimmed;
        }
    }
    if (compact.size() != 9 || compact.find('X') < 8) return trimmed;
    return compact.substr(0, 2) + "." + compact.substr(2, 3) + "." + compact.substr(5, 3) + "-" +
           compact.substr(8);
}

} // namespace

std::string OnlyDigits(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return digits;
}

std::string ApplyDigitMask(std::string_view digits, std::string_view mask) {
    std::string out;
    std::size_t next = 0;
    for (char m : mask) {
        out += (m == '9' && next < digits.size()) ? digits[next++] : m;
    }
    return out;
}

std::string FormatCnpj(std::string_view text) {
    std::string trimmed = core::Trim(text);
    std::string digits = OnlyDigits(trimmed);
    if (digits.empty() || digits.size() > 14) return trimmed;
    if (digits.size() == 11) return ApplyDigitMask(digits, "999.999.999-99");
    digits.insert(0, 14 - digits.size(), '0');
    return ApplyDigitMask(digits, "99.999.999/9999-99");
}

std::size_t StateRegistrationDigits(std::string_view uf) {
    for (const StateMask &entry : kStateMasks) {
        if (entry.uf == uf) return PlaceholderCount(entry.mask);
    }
    return 9;
}

std::string FormatRgInscricao(std::string_view text, std::string_view tipoPessoa,
                              std::string_view uf) {
    std::string trimmed = core::Trim(text);
    if (core::SameText(core::Trim(tipoPessoa), "F")) return FormatRg(trimmed);
    if (HasLetter(trimmed)) return trimmed;
    std::string digits = OnlyDigits(trimmed);
    std::string state = core::UpperCase(core::Trim(uf));
    for (const StateMask &entry : kStateMasks) {
        if (entry.uf == state && PlaceholderCount(entry.mask) == digits.size()) {
            return ApplyDigitMask(digits, entry.mask);
        }
    }
    return trimmed;
}

} // namespace vazod::hostdb
