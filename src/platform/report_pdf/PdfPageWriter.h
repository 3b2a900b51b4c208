#pragma once
// Writes one page model into a libharu page as PDF operators, in the order and
// with the geometry of paintPage(): rectangles, then lines, then text.

#include <hpdf.h>

#include "report/PageModel.h"
#include "report_pdf/Cp1252.h"
#include "report_pdf/PdfFonts.h"

namespace vazod::report {

class PdfPageWriter {
  public:
    PdfPageWriter(PdfFontCache &fonts, Cp1252Encoder &encoder) : fonts_(fonts), encoder_(encoder) {}
    void Write(const Page &page, HPDF_Page pdfPage);

  private:
    // What the content stream has set, so that unchanged state is not repeated.
    struct State {
        HPDF_Font font = nullptr;
        float size = 0;
        Rgb fill = clBlack, stroke = clBlack;
        Micrometres lineWidth = -1;
        int cap = -1, join = -1;
        bool inText = false;
    };
    void Rects(const Page &page);
    void Lines(const Page &page);
    void Text(const Page &page, const TextRun &run);
    void ShowText(const Page &page, const TextRun &run, const PdfFont &font);
    void Underline(const TextRun &run, const PdfFont &font, float size);
    bool InkFits(const TextRun &run, const PdfFont &font, float size) const;
    void BeginText();
    void EndText();
    void Fill(Rgb color);
    void Stroke(Rgb color, Micrometres width, int cap, int join);
    float X(Micrometres um) const { return um * kPointsPerUm; }
    float Y(Micrometres um) const { return height_ - um * kPointsPerUm; }

    static constexpr float kPointsPerUm = 72.0f / 25400.0f;
    PdfFontCache &fonts_;
    Cp1252Encoder &encoder_;
    HPDF_Page page_ = nullptr;
    float height_ = 0;
    State state_;
};

} // namespace vazod::report
