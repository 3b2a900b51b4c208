#include "report_pdf/PdfPageWriter.h"

namespace vazod::report {

namespace {

float Red(Rgb c) {
    return ((c >> 16) & 0xFF) / 255.0f;
}
float Green(Rgb c) {
    return ((c >> 8) & 0xFF) / 255.0f;
}
float Blue(Rgb c) {
    return (c & 0xFF) / 255.0f;
}

} // namespace

void PdfPageWriter::Write(const Page &page, HPDF_Page pdfPage) {
    page_ = pdfPage;
    state_ = State{};
    height_ = page.height * kPointsPerUm;
    HPDF_Page_SetWidth(page_, page.width * kPointsPerUm);
    HPDF_Page_SetHeight(page_, height_);
    Rects(page);
    Lines(page);
    for (const TextRun &run : page.texts)
        if (!run.text.empty()) Text(page, run);
    EndText();
}

void PdfPageWriter::Fill(Rgb color) {
    if (color == state_.fill) return;
    HPDF_Page_SetRGBFill(page_, Red(color), Green(color), Blue(color));
    state_.fill = color;
}

void PdfPageWriter::Stroke(Rgb color, Micrometres width, int cap, int join) {
    if (color != state_.stroke) {
        HPDF_Page_SetRGBStroke(page_, Red(color), Green(color), Blue(color));
        state_.stroke = color;
    }
    if (width != state_.lineWidth) {
        HPDF_Page_SetLineWidth(page_, X(width));
        state_.lineWidth = width;
    }
    if (cap != state_.cap) {
        HPDF_Page_SetLineCap(page_, static_cast<HPDF_LineCap>(cap));
        state_.cap = cap;
    }
    if (join >= 0 && join != state_.join) {
        HPDF_Page_SetLineJoin(page_, static_cast<HPDF_LineJoin>(join));
        state_.join = join;
    }
}

// As QPainter::drawRect: the box filled, the pen (square caps, mitred corners)
// centred on its edges.
void PdfPageWriter::Rects(const Page &page) {
    for (const RectItem &r : page.rects) {
        const bool stroked = r.penWeight > 0;
        if (!r.filled && !stroked) continue;
        if (r.filled) Fill(r.fill);
        if (stroked) Stroke(r.pen, r.penWeight, HPDF_PROJECTING_SCUARE_END, HPDF_MITER_JOIN);
        HPDF_Page_Rectangle(page_, X(r.box.x), Y(r.box.y + r.box.h), X(r.box.w), X(r.box.h));
        if (r.filled && stroked)
            HPDF_Page_FillStroke(page_);
        else if (r.filled)
            HPDF_Page_Fill(page_);
        else
            HPDF_Page_Stroke(page_);
    }
}

// As QPainter::drawLine with a flat-capped pen.
void PdfPageWriter::Lines(const Page &page) {
    for (const LineItem &l : page.lines) {
        if (l.weight <= 0) continue;
        Stroke(l.color, l.weight, HPDF_BUTT_END, -1);
        HPDF_Page_MoveTo(page_, X(l.x1), Y(l.y1));
        HPDF_Page_LineTo(page_, X(l.x2), Y(l.y2));
        HPDF_Page_Stroke(page_);
    }
}

void PdfPageWriter::BeginText() {
    if (state_.inText) return;
    HPDF_Page_BeginText(page_);
    state_.inText = true;
}

void PdfPageWriter::EndText() {
    if (!state_.inText) return;
    HPDF_Page_EndText(page_);
    state_.inText = false;
}

// Whether the glyphs stay inside the run's box, so that clipping would change
// nothing: then the run goes without a clip path, which keeps the file small.
bool PdfPageWriter::InkFits(const TextRun &run, const PdfFont &font, float size) const {
    const Box &b = run.box;
    const float umPerEm = size / kPointsPerUm;
    return run.advance > 0 && run.originX >= b.x && run.originX + run.advance <= b.x + b.w &&
           run.baselineY - font.ascent * umPerEm >= b.y &&
           run.baselineY + font.descent * umPerEm <= b.y + b.h;
}

void PdfPageWriter::Text(const Page &page, const TextRun &run) {
    const FontSpec &spec = page.fonts[run.font];
    const PdfFont &font = fonts_.Get(spec);
    if (!run.clipped || InkFits(run, font, spec.sizePt)) {
        ShowText(page, run, font);
        return;
    }
    EndText();
    const State outside = state_;
    HPDF_Page_GSave(page_);
    const Box &b = run.box;
    HPDF_Page_Rectangle(page_, X(b.x), Y(b.y + b.h), X(b.w), X(b.h));
    HPDF_Page_Clip(page_);
    HPDF_Page_EndPath(page_);
    ShowText(page, run, font);
    EndText();
    HPDF_Page_GRestore(page_);
    state_ = outside;
}

void PdfPageWriter::ShowText(const Page &page, const TextRun &run, const PdfFont &font) {
    const FontSpec &spec = page.fonts[run.font];
    BeginText();
    if (font.font != state_.font || spec.sizePt != state_.size) {
        HPDF_Page_SetFontAndSize(page_, font.font, spec.sizePt);
        state_.font = font.font;
        state_.size = spec.sizePt;
    }
    Fill(spec.color);
    HPDF_Page_SetTextMatrix(page_, 1, 0, 0, 1, X(run.originX), Y(run.baselineY));
    HPDF_Page_ShowText(page_, encoder_.Encode(run.text).c_str());
    if (spec.underline) Underline(run, font, spec.sizePt);
}

void PdfPageWriter::Underline(const TextRun &run, const PdfFont &font, float size) {
    EndText();
    const float thickness = font.underlineThickness * size;
    HPDF_Page_Rectangle(page_, X(run.originX),
                        Y(run.baselineY) - font.underlineOffset * size - thickness / 2,
                        X(run.advance), thickness);
    HPDF_Page_Fill(page_);
}

} // namespace vazod::report
