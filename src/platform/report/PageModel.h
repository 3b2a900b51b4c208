#pragma once
// The page model: what a finished page holds, as plain values. The layout engine
// produces it, every device paints it with paintPage(), and tests read it.
// Positions and sizes are integers in micrometres from the paper's top-left
// corner, so a page means the same thing on screen, paper and PDF.

#include <cstdint>
#include <string>
#include <vector>

namespace vazod::report {

using Micrometres = int32_t;

constexpr Micrometres MmToUm(double mm) {
    return static_cast<Micrometres>(mm * 1000.0 + (mm >= 0 ? 0.5 : -0.5));
}
constexpr double UmToMm(Micrometres um) {
    return um / 1000.0;
}
constexpr Micrometres PtToUm(double pt) {
    return MmToUm(pt * 25.4 / 72.0);
}

using Rgb = uint32_t; // 0xRRGGBB
constexpr Rgb clBlack = 0x000000;
constexpr Rgb clWhite = 0xFFFFFF;
constexpr Rgb clSilver = 0xC0C0C0;
constexpr Rgb clNavy = 0x000080;

// A font as the report asks for it; paintPage and the text measurer resolve the
// family to an installed one (Arial -> Liberation Sans, metric-compatible).
struct FontSpec {
    std::string family = "Arial";
    float sizePt = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Rgb color = clBlack;

    bool operator==(const FontSpec &) const = default;
    // The same as ==, the family (the costly comparison) last: a report asks for its
    // few fonts on every text it places.
    bool Same(const FontSpec &o) const {
        return sizePt == o.sizePt && bold == o.bold && italic == o.italic &&
               underline == o.underline && color == o.color && family == o.family;
    }
};

enum class TextAlign : uint8_t { Left, Center, Right };

struct Box {
    Micrometres x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Box &) const = default;
};

// One line of text. The layout engine has already measured it: `originX` is where
// the text starts and `baselineY` its baseline, both absolute; `box` is the
// component's box, and the text is clipped to it when `clipped` is set.
struct TextRun {
    Box box;
    Micrometres originX = 0;
    Micrometres baselineY = 0;
    Micrometres advance = 0; // measured width of the text
    uint16_t font = 0;       // index into Page::fonts
    TextAlign align = TextAlign::Left;
    bool clipped = false;
    std::string text; // UTF-8
};

struct LineItem {
    Micrometres x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Micrometres weight = PtToUm(0.75);
    Rgb color = clBlack;
};

struct RectItem {
    Box box;
    bool filled = true;
    Rgb fill = clWhite;
    Micrometres penWeight = 0; // 0: no outline
    Rgb pen = clBlack;
};

// The drawable content of a page or of a band being laid out.
struct PageContent {
    std::vector<FontSpec> fonts;
    std::vector<RectItem> rects; // painted first
    std::vector<LineItem> lines; // then lines
    std::vector<TextRun> texts;  // then text

    uint16_t FontIndex(const FontSpec &font);
    // Appends `other` moved down by `dy` (and right by `dx`), remapping its fonts.
    void Append(const PageContent &other, Micrometres dx, Micrometres dy);
    // The same, taking `other`'s texts instead of copying them.
    void Append(PageContent &&other, Micrometres dx, Micrometres dy);
    bool Empty() const { return rects.empty() && lines.empty() && texts.empty(); }
};

struct Page : PageContent {
    Micrometres width = MmToUm(210); // as printed (orientation applied)
    Micrometres height = MmToUm(297);
    int pageNo = 0;         // page number within its report or section
    int absolutePageNo = 0; // counts every page of the job, sections included

    // Every text of the page, top to bottom then left to right, one line per
    // baseline; for tests and search.
    std::string PlainText() const;
};

} // namespace vazod::report
