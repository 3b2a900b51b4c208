#include "report/Fonts.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <string_view>

namespace vazod::report {

QString ResolveFamily(const std::string &family) {
    static const QHash<QString, QString> substitutes = {
        {"arial", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},
        {"microsoft sans serif", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"tahoma", "Liberation Sans"},
        {"verdana", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
    };
    const QString name = QString::fromStdString(family);
    return substitutes.value(name.toLower(), name);
}

QFont ResolveFont(const FontSpec &spec) {
    QFont font(ResolveFamily(spec.family));
    font.setPointSizeF(spec.sizePt);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false); // measured and painted runs must agree on every device
    return font;
}

TextMeasurer::TextMeasurer() : device_(1, 1, QImage::Format_Mono) {
    const int dotsPerMetre = qRound(LayoutDpi / 0.0254);
    device_.setDotsPerMeterX(dotsPerMetre);
    device_.setDotsPerMeterY(dotsPerMetre);
}

TextMeasurer::Entry &TextMeasurer::Lookup(const FontSpec &font) {
    if (last_ < cache_.size() && cache_[last_].spec.Same(font)) return cache_[last_];
    for (size_t i = 0; i < cache_.size(); ++i) {
        if (cache_[i].spec.Same(font)) {
            last_ = i;
            return cache_[i];
        }
    }
    Entry entry;
    entry.spec = font;
    entry.metrics = std::make_unique<QFontMetricsF>(ResolveFont(font), &device_);
    entry.ascent = ToUm(entry.metrics->ascent());
    entry.descent = ToUm(entry.metrics->descent());
    entry.capHeight = ToUm(entry.metrics->capHeight());
    cache_.push_back(std::move(entry));
    last_ = cache_.size() - 1;
    return cache_.back();
}

qreal TextMeasurer::AdvancePx(Entry &e, const std::string &text) {
    // Figures add up faster than a table finds them, and stay out of the table.
    if (const std::optional<qreal> summed = SummedFigures(e, text)) return *summed;
    if (auto hit = e.advances.find(text); hit != e.advances.end()) return hit->second;
    if (e.words == Entry::Words::Unchecked) CheckWords(e);
    if (e.words == Entry::Words::Summed && text.find(' ') != std::string::npos) {
        // Texts with blanks stay out of the table: their words are in it.
        int64_t sum = 0;
        for (size_t start = 0; start <= text.size();) {
            size_t end = text.find(' ', start);
            if (end == std::string::npos) end = text.size();
            if (end > start)
                sum += std::llround(AdvancePx(e, text.substr(start, end - start)) * 64);
            if (end < text.size()) sum += e.blank64;
            start = end + 1;
        }
        return static_cast<qreal>(sum) / 64;
    }
    if (e.advances.size() > 20000) e.advances.clear(); // a bound, not a working set
    const qreal advance = e.metrics->horizontalAdvance(QString::fromUtf8(text));
    e.advances.emplace(text, advance);
    return advance;
}

Micrometres TextMeasurer::Advance(const FontSpec &font, const std::string &text) {
    if (text.empty()) return 0;
    return ToUm(AdvancePx(Lookup(font), text));
}

namespace {

constexpr std::string_view kFigures = "0123456789.,-/:()%+* ";
// Texts the check shapes whole and compares with the sum of their characters.
constexpr std::string_view kFigureSamples[] = {
    kFigures,         "1.234.567,89", "-0,01", "01/01/2026", "12.345.678/0001-90",
    "(99) 9999-9999", "100,00%",      "7 7 7", "11:11",      "** 1,1 **",
};

std::optional<int64_t> In64ths(qreal px) {
    const qreal units = px * 64;
    const auto whole = static_cast<int64_t>(std::llround(units));
    if (static_cast<qreal>(whole) != units) return std::nullopt;
    return whole;
}

} // namespace

void TextMeasurer::CheckFigures(Entry &e) {
    e.figures = Entry::Figures::Shaped;
    for (char c : kFigures) {
        const std::optional<int64_t> units =
            In64ths(e.metrics->horizontalAdvance(QString(QLatin1Char(c))));
        if (!units || *units <= 0) return;
        e.figureAdvance64[static_cast<unsigned char>(c)] = *units;
    }
    for (std::string_view sample : kFigureSamples) {
        int64_t sum = 0;
        for (char c : sample)
            sum += e.figureAdvance64[static_cast<unsigned char>(c)];
        const QString whole = QString::fromLatin1(sample.data(), qsizetype(sample.size()));
        if (In64ths(e.metrics->horizontalAdvance(whole)) != sum) return;
    }
    e.figures = Entry::Figures::Summed;
}

void TextMeasurer::CheckWords(Entry &e) {
    // Texts of the book's kind: accents, ligature candidates, figures among letters,
    // blanks doubled, leading and trailing.
    static constexpr std::string_view kSamples[] = {
        "Devolução ref. NF de entrada nº 26740",
        "Remessa para demonstração",
        "Comércio de Alimentos Zarav Ltda",
        "Fundersul: R$ 1.234,56 fi fl ffi",
        "AV. BRASIL,  1500 - SALA 3 ",
        " Inutilizada",
        "ÁÉÍÓÚ âêô ãõ ç Çà",
        "CFOP: 5102 - NF: 123 - SERIE:1",
    };
    e.words = Entry::Words::Shaped;
    const auto units = [&](std::string_view text) {
        return In64ths(
            e.metrics->horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size()))));
    };
    const std::optional<int64_t> blank = units(" ");
    if (!blank || *blank <= 0) return;
    for (std::string_view sample : kSamples) {
        int64_t sum = 0;
        for (size_t start = 0; start <= sample.size();) {
            size_t end = sample.find(' ', start);
            if (end == std::string_view::npos) end = sample.size();
            if (end > start) {
                const std::optional<int64_t> word = units(sample.substr(start, end - start));
                if (!word) return;
                sum += *word;
            }
            if (end < sample.size()) sum += *blank;
            start = end + 1;
        }
        if (units(sample) != sum) return;
    }
    e.blank64 = *blank;
    e.words = Entry::Words::Summed;
}

std::optional<qreal> TextMeasurer::SummedFigures(Entry &e, const std::string &text) {
    if (e.figures == Entry::Figures::Unchecked) CheckFigures(e);
    if (e.figures != Entry::Figures::Summed) return std::nullopt;
    int64_t sum = 0;
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= e.figureAdvance64.size() || e.figureAdvance64[code] == 0) return std::nullopt;
        sum += e.figureAdvance64[code];
    }
    return static_cast<qreal>(sum) / 64;
}

Micrometres TextMeasurer::Ascent(const FontSpec &font) {
    return Lookup(font).ascent;
}

Micrometres TextMeasurer::Descent(const FontSpec &font) {
    return Lookup(font).descent;
}

Micrometres TextMeasurer::CapHeight(const FontSpec &font) {
    return Lookup(font).capHeight;
}

Micrometres TextMeasurer::LineHeight(const FontSpec &font) {
    return ToUm(Metrics(font).lineSpacing());
}

namespace {

bool ValidUtf8(std::string_view text) {
    int continuation = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (continuation > 0) {
            if ((c & 0xC0) != 0x80) return false;
            --continuation;
        } else if (c >= 0x80) {
            if (c >= 0xC2 && c <= 0xDF)
                continuation = 1;
            else if (c >= 0xE0 && c <= 0xEF)
                continuation = 2;
            else if (c >= 0xF0 && c <= 0xF4)
                continuation = 3;
            else
                return false;
        }
    }
    return continuation == 0;
}

// The words of a paragraph, blanks dropped (as QString::split with SkipEmptyParts).
std::vector<std::string_view> WordsOf(std::string_view paragraph) {
    std::vector<std::string_view> words;
    for (size_t start = 0; start <= paragraph.size();) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        if (end > start) words.push_back(paragraph.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string Joined(const std::vector<std::string_view> &words) {
    std::string out;
    for (std::string_view w : words) {
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

} // namespace

std::vector<std::string> TextMeasurer::Wrap(const FontSpec &font, const std::string &text,
                                            Micrometres width) {
    Entry &entry = Lookup(font);
    const qreal limit = width * LayoutDpi / 25400.0;
    // Text the shaper would not read back as it stands is wrapped as the shaper reads it.
    if (!ValidUtf8(text)) return WrapShaped(*entry.metrics, text, limit);
    std::string all = text;
    for (size_t at; (at = all.find("\r\n")) != std::string::npos;)
        all.erase(at, 1);
    std::replace(all.begin(), all.end(), '\r', '\n');
    std::vector<std::string> lines;
    for (size_t start = 0; start <= all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        const std::vector<std::string_view> words =
            WordsOf(std::string_view(all).substr(start, end - start));
        start = end + 1;
        if (words.empty()) {
            lines.emplace_back(); // an empty line is kept as one
            continue;
        }
        // Most paragraphs fit on one line: a part is never wider than the whole, so
        // one measure settles it.
        std::string joined = Joined(words);
        if (words.size() == 1 || AdvancePx(entry, joined) <= limit) {
            lines.push_back(std::move(joined));
            continue;
        }
        std::string line;
        for (std::string_view word : words) {
            std::string candidate = line;
            if (!candidate.empty()) candidate += ' ';
            candidate += word;
            if (!line.empty() && AdvancePx(entry, candidate) > limit) {
                lines.push_back(std::move(line));
                line = std::string(word);
            } else {
                line = std::move(candidate);
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> TextMeasurer::WrapShaped(const QFontMetricsF &fm, const std::string &text,
                                                  qreal limit) {
    std::vector<std::string> lines;
    QString all = QString::fromUtf8(text);
    all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    all.replace(QChar('\r'), QChar('\n'));
    for (const QString &paragraph : all.split(QChar('\n'))) {
        const QStringList words = paragraph.split(QChar(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) {
            lines.emplace_back(); // an empty line is kept as one
            continue;
        }
        // Most paragraphs fit on one line: a part is never wider than the whole, so
        // one measure settles it.
        const QString joined = words.join(QChar(' '));
        if (words.size() == 1 || fm.horizontalAdvance(joined) <= limit) {
            lines.push_back(joined.toStdString());
            continue;
        }
        QString line;
        for (const QString &word : words) {
            const QString candidate = line.isEmpty() ? word : line + QChar(' ') + word;
            if (!line.isEmpty() && fm.horizontalAdvance(candidate) > limit) {
                lines.push_back(line.toStdString());
                line = word;
            } else {
                line = candidate;
            }
        }
        lines.push_back(line.toStdString());
    }
    return lines;
}

} // namespace vazod::report
