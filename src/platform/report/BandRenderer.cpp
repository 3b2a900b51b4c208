#include "report/BandRenderer_p.h"

#include <algorithm>
#include <array>

#include "core/DateTime.h"
#include "core/FormatFloat.h"
#include "report/Graphics.h"
#include "report/Pipeline.h"
#include "report/PrintJob_p.h"
#include "report/Report.h"
#include "report/TextComponents.h"

namespace vazod::report {

namespace {

// The inner margin of text from the sides of its box (a table cell's rules).
constexpr Micrometres kCellPadding = MmToUm(0.5);
// How far the descent of a band's text stays above the band's bottom edge, where
// the rule of the band below is drawn.
constexpr Micrometres kBottomClearance = MmToUm(0.2);

Box BoxOf(const TppComponent &c, Micrometres ox, Micrometres oy) {
    return {ox + MmToUm(c.Left), oy + MmToUm(c.Top), MmToUm(c.Width), MmToUm(c.Height)};
}

std::string SystemVariableText(const TppSystemVariable &v, const TppReport &report,
                               core::TDateTime printed) {
    switch (v.VarType) {
    case SystemVariableType::PageNo:
    case SystemVariableType::AbsolutePageNo: {
        const int n =
            v.VarType == SystemVariableType::PageNo ? report.PageNo() : report.AbsolutePageNo();
        return v.DisplayFormat.empty() ? std::to_string(n) : core::FormatFloat(v.DisplayFormat, n);
    }
    case SystemVariableType::PrintDate:
        return v.DisplayFormat.empty() ? core::DateToStr(printed)
                                       : core::FormatDateTime(v.DisplayFormat, printed);
    case SystemVariableType::PrintDateTime:
        return v.DisplayFormat.empty() ? core::DateTimeToStr(printed)
                                       : core::FormatDateTime(v.DisplayFormat, printed);
    }
    return {};
}

} // namespace

std::optional<RenderedBand> BandRenderer::Render(TppBand &band) {
    if (!band.Visible) return std::nullopt;
    if (band.BeforePrint) band.BeforePrint();
    if (!band.Visible) return std::nullopt;
    RenderedBand out;
    out.content = job_.SpareContent();
    // Room for what a band of this many components holds, at once.
    const size_t components = band.Components().size();
    out.content.texts.reserve(components);
    out.content.lines.reserve(components);
    out.content.fonts.reserve(4);
    out.height = RenderList(band, MmToUm(band.Height), band.GrowsWithContent, 0, 0, out);
    KeepTextClearOfBottom(out);
    return out;
}

// Text hangs from the top of its box, so the lowest line of a band whose boxes are
// barely taller than their font sets its descent on the band's bottom edge, on the
// rule below. The band's text then moves up, all of it by the same amount so that
// baselines side by side stay one: as far as the clearance asks and no farther than
// leaves the capitals as clear of the band's top as the descents are of its bottom.
// The band keeps its height, so pages break where they did.
void BandRenderer::KeepTextClearOfBottom(RenderedBand &band) {
    std::vector<TextRun> &texts = band.content.texts;
    if (texts.empty()) return;
    TextMeasurer &m = job_.Measurer();
    // A band has a few fonts and many texts: each font looked up once.
    constexpr size_t kFew = 8;
    const std::vector<FontSpec> &fonts = band.content.fonts;
    std::array<std::pair<Micrometres, Micrometres>, kFew> few;
    std::vector<std::pair<Micrometres, Micrometres>> many(fonts.size() > kFew ? fonts.size() : 0);
    auto *capDescent = fonts.size() > kFew ? many.data() : few.data();
    for (size_t i = 0; i < fonts.size(); ++i)
        capDescent[i] = {m.CapHeight(fonts[i]), m.Descent(fonts[i])};
    Micrometres topRoom = band.height, bottomRoom = band.height;
    for (const TextRun &t : texts) {
        const auto [cap, descent] = capDescent[t.font];
        topRoom = std::min(topRoom, t.baselineY - cap);
        bottomRoom = std::min(bottomRoom, band.height - t.baselineY - descent);
    }
    const Micrometres up = std::min(kBottomClearance - bottomRoom, (topRoom - bottomRoom) / 2);
    if (up <= 0) return;
    for (TextRun &t : texts)
        t.baselineY -= up;
}

Micrometres BandRenderer::RenderList(const TppComponentList &list, Micrometres designHeight,
                                     bool grows, Micrometres ox, Micrometres oy,
                                     RenderedBand &out) {
    Micrometres bottom = designHeight;
    for (const auto &c : list.Components()) {
        if (!c->Visible || c->StretchWithParent) continue;
        const Micrometres b = RenderComponent(*c, ox, oy, out);
        if (grows) bottom = std::max(bottom, b);
    }
    // Only now is the final height known: stretch what follows it.
    for (const auto &c : list.Components())
        if (c->Visible && c->StretchWithParent)
            RenderStretching(*c, ox, oy, bottom - designHeight, out);
    return bottom;
}

Micrometres BandRenderer::VisibleAdvance(const std::string &text, const FontSpec &font,
                                         Micrometres advance) {
    const size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos) return 0;
    return end + 1 == text.size() ? advance
                                  : job_.Measurer().Advance(font, text.substr(0, end + 1));
}

void BandRenderer::AddText(std::string text, const FontSpec &font, TextAlign align, const Box &box,
                           RenderedBand &out) {
    if (text.empty()) return;
    TextMeasurer &m = job_.Measurer();
    TextRun run;
    run.box = box;
    run.advance = m.Advance(font, text);
    run.align = align;
    // Text keeps an inner margin from its box's sides, where the cell rules run; as
    // much of it as the room beside the text allows, so text that fits still fits.
    // Blanks at the end of a left-aligned text print nothing: they take no room.
    const Micrometres shown =
        align == TextAlign::Left ? VisibleAdvance(text, font, run.advance) : run.advance;
    const Micrometres pad = std::clamp((box.w - shown) / 2, Micrometres(0), kCellPadding);
    switch (align) {
    case TextAlign::Left: run.originX = box.x + pad; break;
    case TextAlign::Center: run.originX = box.x + (box.w - run.advance) / 2; break;
    case TextAlign::Right: run.originX = box.x + box.w - pad - run.advance; break;
    }
    run.baselineY = box.y + m.Ascent(font);
    run.clipped = run.advance > box.w;
    run.font = out.content.FontIndex(font);
    run.text = std::move(text);
    out.content.texts.push_back(std::move(run));
}

Micrometres BandRenderer::RenderComponent(TppComponent &c, Micrometres ox, Micrometres oy,
                                          RenderedBand &out) {
    const Box box = BoxOf(c, ox, oy);
    const Micrometres bottom = box.y + box.h - oy;
    switch (c.Kind()) {
    case ComponentKind::Label: {
        auto &l = static_cast<TppLabel &>(c);
        AddText(l.Caption, l.Font, l.Alignment, box, out);
        return bottom;
    }
    case ComponentKind::DBText: {
        auto &t = static_cast<TppDBText &>(c);
        AddText(t.Text(), t.Font, t.Alignment, box, out);
        return bottom;
    }
    case ComponentKind::DBCalc: {
        auto &t = static_cast<TppDBCalc &>(c);
        AddText(t.Text(), t.Font, t.Alignment, box, out);
        return bottom;
    }
    case ComponentKind::SystemVariable: {
        auto &v = static_cast<TppSystemVariable &>(c);
        AddText(SystemVariableText(v, report_, job_.PrintDateTime()), v.Font, v.Alignment, box,
                out);
        return bottom;
    }
    case ComponentKind::DBMemo: {
        auto &m = static_cast<TppDBMemo &>(c);
        const std::string text =
            m.DataPipeline ? m.DataPipeline->FieldValue(m.DataField).AsString() : std::string();
        if (text.empty()) return bottom;
        const Micrometres lineHeight = job_.Measurer().LineHeight(m.Font);
        Box line{box.x, box.y, box.w, lineHeight};
        for (const std::string &l : job_.Measurer().Wrap(m.Font, text, box.w)) {
            if (!m.Stretch && line.y + line.h > box.y + box.h) break;
            AddText(l, m.Font, m.Alignment, line, out);
            line.y += lineHeight;
        }
        return m.Stretch ? std::max(bottom, line.y - oy) : bottom;
    }
    case ComponentKind::Line:
    case ComponentKind::Shape: RenderStretching(c, ox, oy, 0, out); return bottom;
    case ComponentKind::Region: {
        auto &r = static_cast<TppRegion &>(c);
        const Micrometres h = RenderList(r, box.h, r.Stretch, box.x, box.y, out);
        if (r.PenWidth > 0)
            out.content.rects.push_back(
                {{box.x, box.y, box.w, h}, false, clWhite, PtToUm(r.PenWidth), clBlack});
        return box.y - oy + h;
    }
    case ComponentKind::SubReport: {
        auto &s = static_cast<TppSubReport &>(c);
        if (s.Type == SubReportType::Section) {
            out.sections.push_back(&s);
            return bottom;
        }
        RenderedBand child = job_.RenderChild(s.Report(), report_);
        out.content.Append(std::move(child.content), box.x, box.y);
        job_.Recycle(std::move(child.content));
        out.sections.insert(out.sections.end(), child.sections.begin(), child.sections.end());
        return std::max(bottom, box.y - oy + child.height);
    }
    }
    return bottom;
}

void BandRenderer::RenderStretching(TppComponent &c, Micrometres ox, Micrometres oy,
                                    Micrometres extra, RenderedBand &out) {
    Box box = BoxOf(c, ox, oy);
    box.h += extra;
    if (c.Kind() == ComponentKind::Line) {
        auto &l = static_cast<TppLine &>(c);
        LineItem item;
        item.weight = PtToUm(l.Weight);
        item.color = l.Color;
        switch (l.Position) {
        case LinePosition::Top:
            item = {box.x, box.y, box.x + box.w, box.y, item.weight, l.Color};
            break;
        case LinePosition::Bottom:
            item = {box.x, box.y + box.h, box.x + box.w, box.y + box.h, item.weight, l.Color};
            break;
        case LinePosition::Left:
            item = {box.x, box.y, box.x, box.y + box.h, item.weight, l.Color};
            break;
        case LinePosition::Right:
            item = {box.x + box.w, box.y, box.x + box.w, box.y + box.h, item.weight, l.Color};
            break;
        }
        out.content.lines.push_back(item);
    } else if (c.Kind() == ComponentKind::Shape) {
        auto &s = static_cast<TppShape &>(c);
        out.content.rects.push_back({box, s.Filled, s.Brush, PtToUm(s.PenWidth), s.Pen});
    } else {
        RenderComponent(c, ox, oy, out); // text and regions do not stretch with the band
    }
}

} // namespace vazod::report
