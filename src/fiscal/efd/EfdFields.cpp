#include "fiscal/efd/EfdFields.h"

#include <cstring>

#include "fiscal/efd/EfdError.h"

namespace vazod::fiscal::efd {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "1234,5" with `decimals` places: 123450 for 2. False for anything else: the EFD's
// values are never negative.
bool ReadFixed(std::string_view text, int decimals, std::int64_t &out, bool &tooPrecise) {
    tooPrecise = false;
    std::size_t i = 0;
    std::int64_t whole = 0;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
        if (digits >= 15) return false; // no amount of a fiscal book reaches this
        whole = whole * 10 + (text[i] - '0');
    }
    if (digits == 0) return false;
    std::int64_t fraction = 0;
    int places = 0;
    if (i < text.size() && text[i] == ',') {
        ++i;
        if (i == text.size()) return false;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            if (places < decimals) {
                fraction = fraction * 10 + (text[i] - '0');
                ++places;
            } else if (text[i] != '0') {
                tooPrecise = true;
            }
        }
    }
    if (i != text.size()) return false;
    for (; places < decimals; ++places)
        fraction *= 10;
    std::int64_t scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    out = whole * scale + fraction;
    return !tooPrecise;
}

std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "...";
    return "'" + shown + "'";
}

} // namespace

std::string Record::FieldName(std::size_t i) const {
    if (layout && i < layout->names.size()) return std::string(layout->names[i]);
    return "campo " + std::to_string(i);
}

void Record::Fail(std::size_t i, const std::string &message) const {
    throw EEfdInvalid(line, FieldName(i) + " (" + std::string(Code()) + ")", message);
}

std::int64_t Record::Amount(std::size_t i) const {
    const std::string_view text = Text(i);
    if (text.empty()) return 0;
    std::int64_t value = 0;
    bool tooPrecise = false;
    if (!ReadFixed(text, 2, value, tooPrecise))
        Fail(i, tooPrecise ? Quoted(text) + " tem mais de duas casas decimais."
                           : Quoted(text) + " não é um valor (algarismos com vírgula decimal, "
                                            "sem sinal nem separador de milhar).");
    return value;
}

int Record::Rate(std::size_t i) const {
    const std::string_view text = Text(i);
    if (text.empty()) return 0;
    std::int64_t value = 0;
    bool tooPrecise = false;
    if (!ReadFixed(text, 2, value, tooPrecise) || value < 0 || value > 100000)
        Fail(i, Quoted(text) + " não é uma alíquota (percentual com vírgula decimal).");
    return static_cast<int>(value);
}

std::optional<core::TDateTime> Record::OptionalDate(std::size_t i) const {
    const std::string_view text = Text(i);
    if (text.empty()) return std::nullopt;
    bool digits = text.size() == 8;
    for (char c : text)
        digits = digits && IsDigit(c);
    if (digits) {
        auto number = [&](std::size_t from, std::size_t size) {
            int n = 0;
            for (std::size_t k = from; k < from + size; ++k)
                n = n * 10 + (text[k] - '0');
            return n;
        };
        const int day = number(0, 2), month = number(2, 2), year = number(4, 4);
        if (year >= 1900 && core::IsValidDate(year, month, day))
            return core::EncodeDate(year, month, day);
    }
    Fail(i, Quoted(text) + " não é uma data no formato ddmmaaaa.");
}

core::TDateTime Record::Date(std::size_t i) const {
    const auto date = OptionalDate(i);
    if (!date) Fail(i, "a data não foi informada.");
    return *date;
}

std::optional<std::int64_t> Record::OptionalInteger(std::size_t i) const {
    const std::string_view text = Text(i);
    if (text.empty()) return std::nullopt;
    if (text.size() > 15) Fail(i, Quoted(text) + " não é um número inteiro.");
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) Fail(i, Quoted(text) + " não é um número inteiro.");
        value = value * 10 + (c - '0');
    }
    return value;
}

std::int64_t Record::Integer(std::size_t i) const {
    const auto value = OptionalInteger(i);
    if (!value) Fail(i, "o campo não foi informado.");
    return *value;
}

bool IsRecordCode(std::string_view code) {
    if (code.size() != 4) return false;
    for (char c : code)
        if (!IsDigit(c) && !(c >= 'A' && c <= 'Z')) return false;
    return true;
}

bool SplitRecord(std::string_view line, std::vector<std::string_view> &fields) {
    fields.clear();
    if (line.size() < 6 || line.front() != '|' || line.back() != '|') return false;
    std::size_t from = 1;
    const std::size_t last = line.size() - 1;
    while (from <= last) {
        const void *bar = std::memchr(line.data() + from, '|', last + 1 - from);
        const std::size_t at =
            static_cast<std::size_t>(static_cast<const char *>(bar) - line.data());
        fields.push_back(line.substr(from, at - from));
        from = at + 1;
    }
    return IsRecordCode(fields.front());
}

} // namespace vazod::fiscal::efd
