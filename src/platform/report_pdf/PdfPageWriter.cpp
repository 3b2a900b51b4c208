#include "report_pdf/PdfPageWriter.h"

#include <algorithm>

namespace vazod::report {

namespace {

// Line caps and joins as PDF numbers them.
constexpr int kButtCap = 0, kSquareCap = 2, kMiterJoin = 0;

} // namespace

void PdfPageWriter::Write(const Page &page, PdfContent &content,
                          std::vector<const EmbeddedFont *> &used) {
    out_ = &content;
    used_ = &used;
    state_ = State{};
    height_ = page.height * kPointsPerUm;
    Rects(page);
    Lines(page);
    for (const TextRun &run : page.texts)
        if (!run.text.empty()) Text(page, run);
    EndText();
}

void PdfPageWriter::Fill(Rgb color) {
    if (color == state_.fill) return;
    out_->Rgb(color, false);
    state_.fill = color;
}

void PdfPageWriter::Stroke(Rgb color, Micrometres width, int cap, int join) {
    if (color != state_.stroke) {
        out_->Rgb(color, true);
        state_.stroke = color;
    }
    if (width != state_.lineWidth) {
        out_->Num(X(width)).Op("w");
        state_.lineWidth = width;
    }
    if (cap != state_.cap) {
        out_->Num(cap).Op("J");
        state_.cap = cap;
    }
    if (join >= 0 && join != state_.join) {
        out_->Num(join).Op("j");
        state_.join = join;
    }
}

void PdfPageWriter::Rectangle(const Box &b) {
    out_->Num(X(b.x)).Num(Y(b.y + b.h)).Num(X(b.w)).Num(X(b.h)).Op("re");
}

// As QPainter::drawRect: the box filled, the pen (square caps, mitred corners)
// centred on its edges.
void PdfPageWriter::Rects(const Page &page) {
    for (const RectItem &r : page.rects) {
        const bool stroked = r.penWeight > 0;
        if (!r.filled && !stroked) continue;
        if (r.filled) Fill(r.fill);
        if (stroked) Stroke(r.pen, r.penWeight, kSquareCap, kMiterJoin);
        Rectangle(r.box);
        out_->Op(r.filled && stroked ? "B" : r.filled ? "f" : "S");
    }
}

// As QPainter::drawLine with a flat-capped pen.
void PdfPageWriter::Lines(const Page &page) {
    for (const LineItem &l : page.lines) {
        if (l.weight <= 0) continue;
        Stroke(l.color, l.weight, kButtCap, -1);
        out_->Num(X(l.x1)).Num(Y(l.y1)).Op("m").Num(X(l.x2)).Num(Y(l.y2)).Op("l").Op("S");
    }
}

void PdfPageWriter::BeginText() {
    if (state_.inText) return;
    out_->Op("BT");
    state_.inText = true;
}

void PdfPageWriter::EndText() {
    if (!state_.inText) return;
    out_->Op("ET");
    state_.inText = false;
}

// Whether the glyphs stay inside the run's box, so that clipping would change
// nothing: then the run goes without a clip path, which keeps the file small.
bool PdfPageWriter::InkFits(const TextRun &run, const EmbeddedFont &font, float size) const {
    const Box &b = run.box;
    const double umPerEm = size / kPointsPerUm;
    return run.advance > 0 && run.originX >= b.x && run.originX + run.advance <= b.x + b.w &&
           run.baselineY - font.ascent * umPerEm >= b.y &&
           run.baselineY + font.descent * umPerEm <= b.y + b.h;
}

void PdfPageWriter::Text(const Page &page, const TextRun &run) {
    const FontSpec &spec = page.fonts[run.font];
    EmbeddedFont &font = fonts_.Get(spec);
    if (std::find(used_->begin(), used_->end(), &font) == used_->end()) used_->push_back(&font);
    if (!run.clipped || InkFits(run, font, spec.sizePt)) {
        ShowText(spec, run, font);
        return;
    }
    EndText();
    const State outside = state_;
    out_->Op("q");
    Rectangle(run.box);
    out_->Op("W n");
    ShowText(spec, run, font);
    EndText();
    out_->Op("Q");
    state_ = outside;
}

void PdfPageWriter::ShowText(const FontSpec &spec, const TextRun &run, EmbeddedFont &font) {
    BeginText();
    if (&font != state_.font || spec.sizePt != state_.size) {
        out_->Name(font.resource).Num(spec.sizePt).Op("Tf");
        state_.font = &font;
        state_.size = spec.sizePt;
    }
    Fill(spec.color);
    const std::string &text = encoder_.Encode(run.text);
    for (char c : text)
        font.used[static_cast<unsigned char>(c)] = true;
    out_->Raw("1 0 0 1 ").Num(StartX(run, font.Width(text) * spec.sizePt)).Num(Y(run.baselineY));
    out_->Op("Tm");
    out_->String(text).Op("Tj");
    if (spec.underline) Underline(run, font, spec.sizePt);
}

// Where the text starts so that it sits in its box as the layout placed it: a
// right-aligned run ends, and a centred one is centred, where the layout's
// measurement put it, even where the font's own widths differ from that
// measurement by a fraction of a per cent (the layout measures at whole pixel sizes).
double PdfPageWriter::StartX(const TextRun &run, double widthPt) const {
    const double start = X(run.originX), slack = X(run.advance) - widthPt;
    if (run.advance <= 0) return start; // not measured: as placed
    switch (run.align) {
    case TextAlign::Right: return start + slack;
    case TextAlign::Center: return start + slack / 2;
    case TextAlign::Left: break;
    }
    return start;
}

void PdfPageWriter::Underline(const TextRun &run, const EmbeddedFont &font, float size) {
    EndText();
    const double thickness = font.underlineThickness * size;
    out_->Num(X(run.originX))
        .Num(Y(run.baselineY) - font.underlineOffset * size - thickness / 2)
        .Num(X(run.advance))
        .Num(thickness)
        .Op("re")
        .Op("f");
}

} // namespace vazod::report
