#include "report/PageModel.h"

#include <algorithm>
#include <tuple>

namespace vazod::report {

uint16_t PageContent::FontIndex(const FontSpec &font) {
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i].Same(font)) return static_cast<uint16_t>(i);
    fonts.push_back(font);
    return static_cast<uint16_t>(fonts.size() - 1);
}

namespace {

// Where `other`'s fonts are in `to`'s list (added where missing).
template <size_t N> struct FontRemap {
    uint16_t small[N];
    std::vector<uint16_t> large;
    uint16_t *map;
    FontRemap(PageContent &to, const std::vector<FontSpec> &fonts) {
        if (fonts.size() > N) large.resize(fonts.size());
        map = fonts.size() > N ? large.data() : small;
        for (size_t i = 0; i < fonts.size(); ++i)
            map[i] = to.FontIndex(fonts[i]);
    }
};

// Room for `more` items at once, growing as push_back would: a page appends band
// after band, and room for exactly one more band each time would copy it every time.
template <typename T> void MakeRoom(std::vector<T> &items, size_t more) {
    const size_t needed = items.size() + more;
    if (needed > items.capacity()) items.reserve(std::max(needed, items.capacity() * 2));
}

} // namespace

void PageContent::Append(PageContent &&other, Micrometres dx, Micrometres dy) {
    const FontRemap<8> remap(*this, other.fonts);
    MakeRoom(rects, other.rects.size());
    MakeRoom(lines, other.lines.size());
    MakeRoom(texts, other.texts.size());
    for (RectItem r : other.rects) {
        r.box.x += dx;
        r.box.y += dy;
        rects.push_back(r);
    }
    for (LineItem l : other.lines) {
        l.x1 += dx;
        l.x2 += dx;
        l.y1 += dy;
        l.y2 += dy;
        lines.push_back(l);
    }
    for (TextRun &t : other.texts) {
        t.box.x += dx;
        t.box.y += dy;
        t.originX += dx;
        t.baselineY += dy;
        t.font = remap.map[t.font];
        texts.push_back(std::move(t));
    }
    other.texts.clear();
}

void PageContent::Append(const PageContent &other, Micrometres dx, Micrometres dy) {
    Append(PageContent(other), dx, dy);
}

std::string Page::PlainText() const {
    std::vector<const TextRun *> order;
    order.reserve(texts.size());
    for (const TextRun &t : texts)
        order.push_back(&t);
    std::stable_sort(order.begin(), order.end(), [](const TextRun *a, const TextRun *b) {
        return std::tie(a->baselineY, a->originX) < std::tie(b->baselineY, b->originX);
    });
    std::string out;
    Micrometres lineY = 0;
    bool first = true;
    for (const TextRun *t : order) {
        if (!first) out += (t->baselineY == lineY) ? " " : "\n";
        out += t->text;
        lineY = t->baselineY;
        first = false;
    }
    return out;
}

} // namespace vazod::report
