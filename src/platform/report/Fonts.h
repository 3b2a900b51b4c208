#pragma once
// Resolving report fonts to installed ones, and measuring text for layout.
//
// Report definitions name Windows fonts. They map to metric-compatible families
// (Arial -> Liberation Sans, Times New Roman -> Liberation Serif, Courier New ->
// Liberation Mono), so the text fits where it was designed to fit and the PDF
// embeds a font that every reader has. Hinting is off everywhere: widths then
// scale linearly and a page measured at the layout resolution paints the same
// on any device. A QGuiApplication must exist (offscreen is enough).

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "report/PageModel.h"

namespace vazod::report {

// The installed family that stands in for `family`.
QString ResolveFamily(const std::string &family);
// A QFont for `spec` with its point size; Qt turns points into pixels with the
// resolution of the device it paints on.
QFont ResolveFont(const FontSpec &spec);

// Measures text at the layout resolution (1200 dpi, the PDF writer's), returning
// micrometres. Keeps one QFontMetricsF per font it has seen.
class TextMeasurer {
  public:
    static constexpr int LayoutDpi = 1200;
    TextMeasurer();

    Micrometres Advance(const FontSpec &font, const std::string &text);
    Micrometres Ascent(const FontSpec &font);
    Micrometres Descent(const FontSpec &font);
    // Height of the capitals (and figures) above the baseline: the top of the ink
    // of most text, where the ascent also leaves room for accents.
    Micrometres CapHeight(const FontSpec &font);
    Micrometres LineHeight(const FontSpec &font); // baseline to baseline

    // Breaks `text` into lines no wider than `width`: paragraphs at line breaks
    // (empty lines kept), lines at blanks; a word is never broken, so a word wider
    // than the line stands alone on its line.
    std::vector<std::string> Wrap(const FontSpec &font, const std::string &text, Micrometres width);

  private:
    struct Entry {
        FontSpec spec;
        std::unique_ptr<QFontMetricsF> metrics;
        Micrometres ascent = 0, descent = 0, capHeight = 0;
        // Reports repeat their texts (captions, codes, names): measure each once, in the
        // shaper's pixels at the layout resolution.
        std::unordered_map<std::string, qreal> advances;
        // Figures and their punctuation (amounts, dates, document numbers: the texts
        // that rarely repeat) shape one glyph per character, each as wide as alone,
        // so their advance is the sum of the characters', in Qt's 1/64 pixel units,
        // exactly what the shaper sums. Checked once per font against the shaper;
        // a font where it does not hold measures every text whole.
        enum class Figures { Unchecked, Summed, Shaped } figures = Figures::Unchecked;
        std::array<int64_t, 128> figureAdvance64{}; // by ASCII code, 0 where not a figure
        // Words shape alone as they do in a text (no kerning, nothing that joins
        // across a blank), so a text's advance is the sum of its words' and blanks':
        // a text that never repeats (an observation with a document's number) is then
        // measured from words that do. Checked once per font against the shaper.
        enum class Words { Unchecked, Summed, Shaped } words = Words::Unchecked;
        int64_t blank64 = 0;
    };
    Entry &Lookup(const FontSpec &font);
    // The advance of `text` from the figures' table, when the font allows it and the
    // text is made of figures only.
    std::optional<qreal> SummedFigures(Entry &e, const std::string &text);
    // The advance of `text` in pixels: summed figures, the table, or the shaper.
    qreal AdvancePx(Entry &e, const std::string &text);
    static void CheckFigures(Entry &e);
    void CheckWords(Entry &e);
    // Wrap as the shaper reads a text that is not valid UTF-8.
    static std::vector<std::string> WrapShaped(const QFontMetricsF &fm, const std::string &text,
                                               qreal limit);
    const QFontMetricsF &Metrics(const FontSpec &font) { return *Lookup(font).metrics; }
    static Micrometres ToUm(qreal px) { return MmToUm(px * 25.4 / LayoutDpi); }

    QImage device_; // only its resolution is used
    std::vector<Entry> cache_;
    size_t last_ = 0;
};

} // namespace vazod::report
