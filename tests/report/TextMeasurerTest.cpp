// The measurer's widths are the shaper's, whatever texts it met before in other fonts.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

#include "report/Fonts.h"

using namespace vazod::report;

namespace {

// The width Qt's shaper gives the whole text at the layout resolution.
Micrometres Shaped(const FontSpec &font, const std::string &text) {
    // The one-pixel image is never drawn on; it only lends its resolution to the font metrics.
    QImage device(1, 1, QImage::Format_Mono);
    // Qt takes an image's resolution in whole dots per metre, and an inch is 0.0254 m: 600 dpi,
    // for example, would become 23622.
    const int dotsPerMetre = qRound(TextMeasurer::LayoutDpi / 0.0254);
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);
    // Metrics tied to the device turn the point size into pixels at its resolution, not at the
    // screen's.
    const QFontMetricsF metrics(ResolveFont(font), &device);
    // The advance is in device pixels: dividing by the dpi gives inches, and 25.4 turns those into
    // millimetres. At 600 dpi, 300 pixels would be 12.7 mm.
    return MmToUm(metrics.horizontalAdvance(QString::fromStdString(text)) * 25.4 /
                  TextMeasurer::LayoutDpi);
}

FontSpec Font(const char *family, float size, bool bold = false, bool italic = false) {
    FontSpec f;
    f.family = family;
    f.sizePt = size;
    f.bold = bold;
    f.italic = italic;
    return f;
}

} // namespace

TEST(TextMeasurer, EveryTextAsWideAsShapedWholeInEveryFont) {
    const std::vector<FontSpec> fonts = {
        Font("Arial", 6),
        Font("Arial", 6, true),
        Font("Arial", 8, false, true),
        Font("Times New Roman", 10),
        Font("Courier New", 7),
        Font("Arial", 14, true, true),
    };
    // Figures and dates stand beside leading and trailing spaces, ligature candidates (fi, fl,
    // ffi) and kerning pairs (AV, To, WA), where a sum of single glyph widths can differ from the
    // shaped whole.
    const std::vector<std::string> texts = {
        "1.234.567,89",   "0",
        "31/12/2026",     "12.345.678/0001-90",
        "-5,00",          "  42",
        "1,1 1 ",         "(11) 4002-8922",
        "100%",           "Registro de Saídas",
        "fi fl ffi",      "AV To WA 7",
        "VALOR 1.234,56", "ÇÃO 0,00",
        "12:30",
    };
    // Twice over, fonts interleaved: a second reading must not take another font's width.
    TextMeasurer m;
    for (int round = 0; round < 2; ++round)
        for (const std::string &text : texts)
            for (const FontSpec &font : fonts)
                EXPECT_EQ(m.Advance(font, text), Shaped(font, text))
                    << font.family << " " << font.sizePt << (font.bold ? " bold" : "")
                    << (font.italic ? " italic" : "") << ": '" << text << "'";
}

TEST(TextMeasurer, SameFiguresDifferInDifferentFonts) {
    // One measurer serves all four readings, so the last, equal to the first, comes after three
    // other fonts have measured the same text.
    TextMeasurer m;
    const std::string amount = "9.876.543,21";
    const Micrometres regular = m.Advance(Font("Arial", 8), amount);
    EXPECT_GT(regular, m.Advance(Font("Times New Roman", 8), amount));
    EXPECT_LT(regular, m.Advance(Font("Arial", 9), amount));
    EXPECT_NE(regular, m.Advance(Font("Courier New", 8), amount));
    EXPECT_EQ(regular, m.Advance(Font("Arial", 8), amount));
}
