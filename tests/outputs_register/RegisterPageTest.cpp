// The register's pages as a reader sees them: no figure or word touches a rule of the
// table it stands in, whether the rule runs beside it (a column's) or under it (the
// one that closes a document).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "RegisterWindowFixture.h"
#include "report/Fonts.h"

using namespace vazod;
using namespace vazod::saidas;
using report::Micrometres;
using vazod::saidas::test::FillValidRun;
using vazod::saidas::test::PageCollector;
using vazod::saidas::test::Window;

namespace {

class RegisterPage : public vazod::saidas::test::RegisterWindow {
  protected:
    std::vector<report::Page> PrintFixtureBook() {
        Window &w = Open();
        FillValidRun(w);
        w.chkUF->setChecked(true);
        w.chkCFOP->setChecked(true);
        PageCollector pages;
        TF_Print_Form5::PreviewRunner() = [&](QObject *, report::TppReport *r) {
            r->PrintToDevice(pages);
        };
        Preview();
        EXPECT_TRUE(errors.empty()) << errors.front();
        return std::move(pages.pages);
    }
};

// A rule as the band it is in draws it: a stroke `weight` wide about its line.
struct Rule {
    Micrometres x1, y1, x2, y2, weight;
    bool Vertical() const { return x1 == x2; }
};

std::vector<Rule> RulesOf(const report::Page &page) {
    std::vector<Rule> rules;
    for (const report::LineItem &l : page.lines)
        rules.push_back({std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::max(l.x1, l.x2),
                         std::max(l.y1, l.y2), l.weight});
    for (const report::RectItem &r : page.rects) {
        if (r.penWeight == 0) continue; // a filled strip, no frame
        const report::Box &b = r.box;
        const Micrometres w = r.penWeight, right = b.x + b.w, bottom = b.y + b.h;
        rules.push_back({b.x, b.y, right, b.y, w});
        rules.push_back({b.x, bottom, right, bottom, w});
        rules.push_back({b.x, b.y, b.x, bottom, w});
        rules.push_back({right, b.y, right, bottom, w});
    }
    return rules;
}

// The ink of a text: its advance across, capitals' top to the descent's bottom down.
struct Ink {
    Micrometres left, top, right, bottom;
};

// How far `ink` stays clear of `rule`'s stroke on the side the rule runs past it; a
// large value when the rule does not run past the text at all.
Micrometres Clearance(const Ink &ink, const Rule &rule) {
    constexpr Micrometres kFar = 1000000;
    const Micrometres half = rule.weight / 2;
    if (rule.Vertical()) {
        if (rule.y2 <= ink.top || rule.y1 >= ink.bottom) return kFar;
        return std::max(ink.left - (rule.x1 + half), (rule.x1 - half) - ink.right);
    }
    if (rule.x2 <= ink.left || rule.x1 >= ink.right) return kFar;
    return std::max(ink.top - (rule.y1 + half), (rule.y1 - half) - ink.bottom);
}

TEST_F(RegisterPage, TextStaysClearOfTheRulesBesideAndBelowIt) {
    const std::vector<report::Page> pages = PrintFixtureBook();
    ASSERT_GE(pages.size(), 2u); // the register and its summaries
    report::TextMeasurer measure;
    // Beside a text there is the cell's inner margin of half a millimetre (less where
    // the text nearly fills its column); above and below, what the font leaves.
    const Micrometres kSide = report::MmToUm(0.25), kAboveBelow = report::MmToUm(0.15);
    int checked = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        const report::Page &page = pages[p];
        const std::vector<Rule> rules = RulesOf(page);
        for (const report::TextRun &t : page.texts) {
            const report::FontSpec &font = page.fonts[t.font];
            // Trailing blanks (the access key ends with one) print nothing.
            const std::string shown = t.text.substr(0, t.text.find_last_not_of(' ') + 1);
            const Ink ink{t.originX, t.baselineY - measure.CapHeight(font),
                          t.originX + measure.Advance(font, shown),
                          t.baselineY + measure.Descent(font)};
            for (const Rule &r : rules) {
                const Micrometres clear = Clearance(ink, r);
                const Micrometres needed = r.Vertical() ? kSide : kAboveBelow;
                std::ostringstream where;
                where << "page " << p + 1 << " \"" << t.text << "\" "
                      << (r.Vertical() ? "beside x=" : "over y=") << (r.Vertical() ? r.x1 : r.y1)
                      << " um";
                EXPECT_GE(clear, needed) << where.str();
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace
