#pragma once
// Writes one page model as a PDF content stream, in the order and with the
// geometry of paintPage(): rectangles, then lines, then text (CP1252 in the
// embedded fonts). Returns the fonts the page uses, for its resources.

#include <vector>

#include "report/PageModel.h"
#include "report_pdf/Cp1252.h"
#include "report_pdf/EmbeddedFonts.h"
#include "report_pdf/PdfContent.h"

namespace vazod::report {

class PdfPageWriter {
  public:
    PdfPageWriter(EmbeddedFonts &fonts, Cp1252Encoder &encoder)
        : fonts_(fonts), encoder_(encoder) {}
    // Fills `content` with `page`; `used` gets the fonts it shows.
    void Write(const Page &page, PdfContent &content, std::vector<const EmbeddedFont *> &used);

  private:
    // What the stream has set, so that unchanged state is not repeated.
    struct State {
        const EmbeddedFont *font = nullptr;
        float size = 0;
        Rgb fill = clBlack, stroke = clBlack;
        Micrometres lineWidth = -1;
        int cap = -1, join = -1;
        bool inText = false;
    };
    void Rects(const Page &page);
    void Lines(const Page &page);
    void Text(const Page &page, const TextRun &run);
    void ShowText(const FontSpec &spec, const TextRun &run, EmbeddedFont &font);
    void Underline(const TextRun &run, const EmbeddedFont &font, float size);
    double StartX(const TextRun &run, double widthPt) const;
    bool InkFits(const TextRun &run, const EmbeddedFont &font, float size) const;
    void Rectangle(const Box &box);
    void BeginText();
    void EndText();
    void Fill(Rgb color);
    void Stroke(Rgb color, Micrometres width, int cap, int join);
    double X(Micrometres um) const { return um * kPointsPerUm; }
    double Y(Micrometres um) const { return height_ - um * kPointsPerUm; }

    static constexpr double kPointsPerUm = 72.0 / 25400.0;
    EmbeddedFonts &fonts_;
    Cp1252Encoder &encoder_;
    PdfContent *out_ = nullptr;
    std::vector<const EmbeddedFont *> *used_ = nullptr;
    double height_ = 0;
    State state_;
};

} // namespace vazod::report
