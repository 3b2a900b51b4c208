/*
 * Splits an Oracle date format into a list of fields and literals, then walks that list either to
 * print a day count as text or to read text back into one. ParseFormat is the shared first step,
 * so printing and reading agree on what each format means. Printing cannot fail on an unknown
 * letter, which simply becomes a literal, while reading returns nullopt for text that does not
 * fit. Nothing is cached: each call parses its format again.
 */
#include "dbe/sqlite/compat/DateFormat.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/DateTime.h"
#include "core/Exceptions.h"

namespace vazod::dbe::sqlite {

namespace {

enum class Field { Year4, Year2, Month, Day, Hour24, Hour12, Minute, Second, Literal };

// literal is filled only for Field::Literal; for the other fields it stays empty.
struct Element {
    Field field;
    std::string literal;
};

std::vector<Element> ParseFormat(std::string_view f) {
    // The first match wins, so a longer token must stand before its own prefix: with YY ahead of
    // YYYY, a four-digit year would be read as two short ones, and HH ahead of HH24 would leave
    // "24" as literal text.
    static const std::pair<const char *, Field> kTokens[] = {
        {"YYYY", Field::Year4},  {"RRRR", Field::Year4}, {"HH24", Field::Hour24},
        {"HH12", Field::Hour12}, {"YY", Field::Year2},   {"RR", Field::Year2},
        {"MM", Field::Month},    {"DD", Field::Day},     {"HH", Field::Hour12},
        {"MI", Field::Minute},   {"SS", Field::Second},
    };
    std::vector<Element> out;
    size_t i = 0;
    while (i < f.size()) {
        if (f[i] == '"') {
            // Quoted text is taken whole, so letters such as MM inside it are not read as fields.
            // Without a closing quote, the rest of the format is the literal.
            const size_t end = f.find('"', i + 1);
            const size_t stop = end == std::string_view::npos ? f.size() : end;
            out.push_back({Field::Literal, std::string(f.substr(i + 1, stop - i - 1))});
            i = stop + 1;
            continue;
        }
        bool matched = false;
        for (const auto &[token, field] : kTokens) {
            const std::string_view t = token;
            if (f.size() - i < t.size()) continue;
            bool same = true;
            for (size_t k = 0; k < t.size() && same; ++k) {
                // Only ASCII letters are folded to upper case, so 'dd/mm/yyyy' works like
                // 'DD/MM/YYYY'.
                char c = f[i + k];
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
                same = c == t[k];
            }
            if (same) {
                out.push_back({field, {}});
                i += t.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            // Neighbouring unmatched characters are gathered into one literal element.
            if (!out.empty() && out.back().field == Field::Literal)
                out.back().literal += f[i];
            else
                out.push_back({Field::Literal, std::string(1, f[i])});
            ++i;
        }
    }
    return out;
}

} // namespace

// True as soon as one field is found, so a format made only of punctuation or quoted text is not a
// date format.
bool IsDateFormat(std::string_view format) {
    for (const Element &e : ParseFormat(format))
        if (e.field != Field::Literal) return true;
    return false;
}

std::string FormatDate(double days, std::string_view format) {
    const core::DateParts d = core::DecodeDate(days);
    const core::TimeParts t = core::DecodeTime(days);
    std::string out;
    char buf[16];
    for (const Element &e : ParseFormat(format)) {
        switch (e.field) {
        case Field::Year4: std::snprintf(buf, sizeof buf, "%04d", d.Year); break;
        case Field::Year2: std::snprintf(buf, sizeof buf, "%02d", d.Year % 100); break;
        case Field::Month: std::snprintf(buf, sizeof buf, "%02d", d.Month); break;
        case Field::Day: std::snprintf(buf, sizeof buf, "%02d", d.Day); break;
        case Field::Hour24: std::snprintf(buf, sizeof buf, "%02d", t.Hour); break;
        case Field::Hour12:
            // Midnight and noon both print as 12, and 13 prints as 01.
            std::snprintf(buf, sizeof buf, "%02d", t.Hour % 12 == 0 ? 12 : t.Hour % 12);
            break;
        case Field::Minute: std::snprintf(buf, sizeof buf, "%02d", t.Min); break;
        case Field::Second: std::snprintf(buf, sizeof buf, "%02d", t.Sec); break;
        // The continue goes on to the next element, skipping the append below, since buf holds
        // nothing for a literal.
        case Field::Literal: out += e.literal; continue;
        }
        out += buf;
    }
    return out;
}

std::optional<double> ParseDate(std::string_view text, std::string_view format) {
    // Fields missing from the format keep these defaults: '2024' read with 'YYYY' gives 1 January
    // 2024 at midnight. The year has no default and must be read.
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool hasYear = false;
    size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    };
    // Stops after maxDigits even when more digits follow, which lets '05032024' be read with
    // 'DDMMYYYY' as 05, 03 and 2024. Returns false when there is no digit at all.
    auto readInt = [&](size_t maxDigits, int &out) {
        skipBlanks();
        size_t n = 0;
        out = 0;
        while (pos < text.size() && n < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
            out = out * 10 + (text[pos] - '0');
            ++pos;
            ++n;
        }
        return n > 0;
    };
    for (const Element &e : ParseFormat(format)) {
        skipBlanks();
        if (pos >= text.size()) {
            // The text may stop before the time part: hours and the rest default to 0.
            if (e.field == Field::Hour24 || e.field == Field::Hour12 || e.field == Field::Minute ||
                e.field == Field::Second || e.field == Field::Literal)
                continue;
            // Day, month and year are required once the format names them: '05/03' with
            // 'DD/MM/YYYY' ends here at the year.
            return std::nullopt;
        }
        bool ok = true;
        switch (e.field) {
        case Field::Year4: {
            const size_t start = pos;
            // The digits actually read decide the century: '24' becomes 2024 and '99' becomes
            // 1999, while '2024' is kept as it is.
            ok = readInt(4, year);
            if (ok && pos - start <= 2)
                year += year < 50 ? 2000 : 1900; // RR-style window for a short year
            hasYear = ok;
            break;
        }
        case Field::Year2:
            ok = readInt(2, year);
            year += year < 50 ? 2000 : 1900;
            hasYear = ok;
            break;
        case Field::Month: ok = readInt(2, month); break;
        case Field::Day: ok = readInt(2, day); break;
        case Field::Hour24:
        // Both hour fields are read alike, with no morning or afternoon marker, so HH12 also takes
        // 13 to 23.
        case Field::Hour12: ok = readInt(2, hour); break;
        case Field::Minute: ok = readInt(2, minute); break;
        case Field::Second: ok = readInt(2, second); break;
        case Field::Literal:
            // Oracle is lenient about punctuation: any one non-digit stands for any other.
            for (char c : e.literal) {
                // A blank in the format asks for nothing, because blanks in the text are skipped
                // anyway.
                if (c == ' ') continue;
                skipBlanks();
                if (pos < text.size() && !(text[pos] >= '0' && text[pos] <= '9'))
                    ++pos;
                else if (pos < text.size())
                    ok = false;
            }
            break;
        }
        if (!ok) return std::nullopt;
    }
    skipBlanks();
    // Leftover text is a mismatch. ToDate relies on this: '05/03/2024 14:30' fails with the plain
    // NLS date format, so the variants with a time get their turn.
    if (pos != text.size() || !hasYear || !core::IsValidDate(year, month, day) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    try {
        return core::ComposeDateTime(core::EncodeDate(year, month, day),
                                     core::EncodeTime(hour, minute, second, 0));
    } catch (const core::Exception &) {
        // An exception from the date helpers ends as the same nullopt as unreadable text, so it
        // does not cross into SQLite's C code.
        return std::nullopt;
    }
}

} // namespace vazod::dbe::sqlite
