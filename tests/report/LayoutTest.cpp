// Page breaks, keep-together groups, stretching memos, child sub-reports inside
// the detail band, bands taller than a page and the order of events.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ReportTestSupport.h"
#include "SyntheticReport.h"
#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "report/Fonts.h"

using namespace vazod;
using namespace vazod::report;
using namespace vazod::report::test;

namespace {

std::vector<size_t> RowsPerPage(const std::vector<Page> &pages) {
    std::vector<size_t> counts;
    for (const Page &p : pages)
        counts.push_back(RunsStartingWith(p, "ROW ").size());
    return counts;
}

// Every row printed exactly once, in order.
void ExpectAllRowsInOrder(const std::vector<Page> &pages, int count) {
    std::vector<std::string> seen;
    for (const Page &p : pages)
        for (const std::string &t : TextsStartingWith(p, "ROW "))
            seen.push_back(t);
    ASSERT_EQ(seen.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(seen[i], RowName(i + 1));
}

} // namespace

TEST(ReportLayout, DetailRowsBreakToNewPagesWithHeaderAndFooterOnEach) {
    SyntheticReport s;
    s.AddRows(50);
    CollectingDevice device;
    s.report.PrintToDevice(device);

    ASSERT_EQ(device.pages.size(), 3u);
    EXPECT_EQ(RowsPerPage(device.pages), (std::vector<size_t>{24, 24, 2}));
    ExpectAllRowsInOrder(device.pages, 50);
    for (const Page &p : device.pages) {
        const TextRun *h = FindRun(p, "HEADER"), *f = FindRun(p, "FOOTER");
        ASSERT_TRUE(h && f);
        EXPECT_EQ(h->box.y, MmToUm(10));
        EXPECT_EQ(f->box.y, MmToUm(297 - 10 - 10)); // footer sits at the page bottom
        for (const TextRun *r : RunsStartingWith(p, "ROW ")) {
            EXPECT_GE(r->box.y, MmToUm(30));
            EXPECT_LE(r->box.y + MmToUm(10), MmToUm(277)); // the detail band fits the body
        }
    }
    EXPECT_TRUE(device.ended);
    EXPECT_EQ(s.report.PageCount(), 3);
}

TEST(ReportLayout, KeepTogetherGroupMovesWholeToTheNextPage) {
    for (bool keep : {false, true}) {
        SyntheticReport s;
        s.AddRows(50, 5);
        TppGroup &g = s.report.AddGroup("GRUPO");
        g.KeepTogether = keep;
        CollectingDevice device;
        s.report.PrintToDevice(device);
        ExpectAllRowsInOrder(device.pages, 50);
        if (!keep) {
            EXPECT_EQ(RowsPerPage(device.pages), (std::vector<size_t>{24, 24, 2}));
            continue;
        }
        // Four groups of five fit on a page; the fifth would not and moves whole.
        EXPECT_EQ(RowsPerPage(device.pages), (std::vector<size_t>{20, 20, 10}));
    }
}

TEST(ReportLayout, KeepTogetherGroupTallerThanAPageStaysAndBreaks) {
    SyntheticReport s;
    // Group 0: rows 1-3; group 1: rows 4-33 (30 rows, more than a page).
    for (int i = 1; i <= 33; ++i)
        s.rows.AddRow({core::Variant::FromInteger(i <= 3 ? 0 : 1),
                       core::Variant::FromString(RowName(i)), core::Variant::FromDouble(1),
                       core::Variant::FromString("")});
    TppGroup &g = s.report.AddGroup("GRUPO");
    g.KeepTogether = true;
    g.ReprintOnSubsequentPage = true;
    g.HeaderBand().Height = 5;
    auto &gh = g.HeaderBand().Add<TppDBText>("gh", &s.rows, "GRUPO");
    gh.SetBounds(0, 0, 20, 5);
    CollectingDevice device;
    s.report.PrintToDevice(device);

    ExpectAllRowsInOrder(device.pages, 33);
    // Group 1 could not fit on any page, so it does not move: it follows group 0
    // on page 1 and breaks; page 2 reprints its header.
    EXPECT_EQ(RowsPerPage(device.pages), (std::vector<size_t>{23, 10}));
    ASSERT_EQ(device.pages.size(), 2u);
    EXPECT_TRUE(FindRun(device.pages[0], "0"));
    EXPECT_TRUE(FindRun(device.pages[0], "1"));
    EXPECT_TRUE(FindRun(device.pages[1], "1")); // reprinted header
    EXPECT_FALSE(FindRun(device.pages[1], "0"));
}

TEST(ReportLayout, NestedKeepTogetherGroupsAndGroupFootersSeeTheGroupsLastRecord) {
    SyntheticReport s;
    s.AddRows(12, 4);
    TppGroup &g = s.report.AddGroup("GRUPO");
    g.KeepTogether = true;
    g.FooterBand().Height = 10;
    g.FooterBand().Add<TppDBText>("lastDoc", &s.rows, "DOC").SetBounds(50, 0, 40, 5);
    auto &count = g.FooterBand().Add<TppDBCalc>("count", &s.rows, "DOC");
    count.CalcType = DBCalcType::Count;
    count.ResetGroup = &g;
    count.DisplayFormat = "'COUNT '0";
    count.SetBounds(100, 0, 40, 5);
    CollectingDevice device;
    s.report.PrintToDevice(device);

    ASSERT_EQ(device.pages.size(), 1u);
    const Page &p = device.pages[0];
    // The footer after ROW 004 repeats ROW 004 (the group's last record) below it.
    const std::vector<const TextRun *> rows = RunsStartingWith(p, "ROW ");
    ASSERT_EQ(rows.size(), 15u); // 12 details + 3 footers
    EXPECT_EQ(rows[4]->text, "ROW 004");
    EXPECT_EQ(rows[4]->originX, MmToUm(10 + 50 + 0.5)); // the cell's inner margin
    EXPECT_EQ(TextsStartingWith(p, "COUNT "),
              (std::vector<std::string>{"COUNT 4", "COUNT 4", "COUNT 4"}));
}

TEST(ReportLayout, MemoWrapsAtBlanksKeepsEmptyLinesAndGrowsTheBand) {
    SyntheticReport s;
    const std::string text = "Observação longa que não cabe numa linha só e precisa quebrar "
                             "entre palavras inteiras\n\nDepois de uma linha vazia";
    s.rows.AddRow({core::Variant::FromInteger(0), core::Variant::FromString(RowName(1)),
                   core::Variant::FromDouble(1), core::Variant::FromString(text)});
    s.AddRows(0);
    s.rows.AddRow({core::Variant::FromInteger(0), core::Variant::FromString(RowName(2)),
                   core::Variant::FromDouble(1), core::Variant::FromString("curta")});
    s.detail->GrowsWithContent = true;
    auto &memo = s.detail->Add<TppDBMemo>("memo", &s.rows, "OBS");
    memo.SetBounds(60, 0, 40, 5);
    memo.Font.sizePt = 8;
    auto &vline = s.detail->Add<TppLine>("vline", LinePosition::Left);
    vline.SetBounds(110, 0, 1, 10);
    vline.StretchWithParent = true;
    CollectingDevice device;
    s.report.PrintToDevice(device);
    ASSERT_EQ(device.pages.size(), 1u);
    const Page &p = device.pages[0];

    std::vector<const TextRun *> lines;
    for (const TextRun &t : p.texts)
        if (t.box.x == MmToUm(70) && t.box.y < FindRun(p, RowName(2))->box.y) lines.push_back(&t);
    ASSERT_GE(lines.size(), 4u);
    std::string joined;
    Micrometres lastY = 0;
    int gaps = 0;
    const Micrometres lineHeight = lines[1]->box.y - lines[0]->box.y;
    for (const TextRun *l : lines) {
        EXPECT_LE(l->advance, MmToUm(40)) << l->text;
        EXPECT_FALSE(l->clipped);
        if (lastY && l->box.y - lastY == 2 * lineHeight) ++gaps;
        lastY = l->box.y;
        joined += (joined.empty() ? "" : " ") + l->text;
    }
    EXPECT_EQ(gaps, 1); // the empty line is kept
    std::string words = text;
    std::replace(words.begin(), words.end(), '\n', ' ');
    std::istringstream a(words), b(joined);
    std::vector<std::string> wa{std::istream_iterator<std::string>(a), {}},
        wb{std::istream_iterator<std::string>(b), {}};
    EXPECT_EQ(wa, wb); // no word was broken or lost

    // The next record starts below the memo, and the vertical line reaches it.
    const Micrometres memoBottom = lines.back()->box.y + lines.back()->box.h;
    const TextRun *next = FindRun(p, RowName(2));
    EXPECT_EQ(next->box.y, memoBottom);
    ASSERT_GE(p.lines.size(), 2u);
    EXPECT_EQ(p.lines[0].y2 - p.lines[0].y1, memoBottom - MmToUm(30));
}

TEST(ReportLayout, ChildSubReportPrintsTaxLinesInsideTheGrowingDetailBand) {
    SyntheticReport s;
    s.AddRows(3);
    TppMemoryPipeline taxes({"DOC", "CFOP", "TIPO"});
    taxes.LinkToMaster(&s.rows, "DOC", "DOC");
    auto add = [&](int doc, const char *cfop, const char *tipo) {
        taxes.AddRow({core::Variant::FromString(RowName(doc)), core::Variant::FromString(cfop),
                      core::Variant::FromString(tipo)});
    };
    add(1, "5102", "ICMS");
    add(1, "5102", "IPI");
    add(1, "6102", "ICMS");
    add(3, "5405", "ICMS");

    s.detail->Height = 6.879;
    s.detail->GrowsWithContent = true;
    auto &region = s.detail->Add<TppRegion>("ppRegion1");
    region.SetBounds(85.46, 0, 78.85, 6.879);
    auto &sub = region.Add<TppSubReport>("ppSubReport1");
    sub.SetBounds(0, 0, 78.85, 2.381);
    TppReport &child = sub.Report();
    child.DataPipeline = &taxes;
    TppGroup &byCfop = child.AddGroup("CFOP");
    TppBand &lines = child.AddBand(BandType::Detail, 2.381);
    auto &cfop = lines.Add<TppDBText>("ppDBTxtCFOP", &taxes, "CFOP");
    cfop.SetBounds(0, 0, 7, 2.381);
    lines.Add<TppDBText>("tipo", &taxes, "TIPO").SetBounds(7, 0, 5, 2.381);
    byCfop.HeaderBand().AfterPrint = [&] { cfop.Visible = true; };
    lines.AfterPrint = [&] { cfop.Visible = false; };

    CollectingDevice device;
    s.report.PrintToDevice(device);
    ASSERT_EQ(device.pages.size(), 1u);
    const Page &p = device.pages[0];
    const Micrometres row1 = FindRun(p, RowName(1))->box.y;
    const Micrometres row2 = FindRun(p, RowName(2))->box.y;
    const Micrometres row3 = FindRun(p, RowName(3))->box.y;

    // Document 1: three tax lines, each CFOP printed once, all inside its band.
    EXPECT_EQ(TextsStartingWith(p, "5102").size(), 1u);
    EXPECT_EQ(TextsStartingWith(p, "6102").size(), 1u);
    std::vector<const TextRun *> tipos;
    for (const char *t : {"ICMS", "IPI"})
        for (const TextRun *r : RunsStartingWith(p, t))
            tipos.push_back(r);
    ASSERT_EQ(tipos.size(), 4u);
    int inDoc1 = 0;
    for (const TextRun *r : tipos) {
        EXPECT_EQ(r->box.x, MmToUm(10 + 85.46 + 7));
        if (r->box.y >= row1 && r->box.y + r->box.h <= row2) ++inDoc1;
    }
    EXPECT_EQ(inDoc1, 3);
    // The band grew to its three lines; document 2 (no lines) keeps its height.
    EXPECT_EQ(row2 - row1, 3 * MmToUm(2.381));
    EXPECT_EQ(row3 - row2, MmToUm(6.879));
    EXPECT_EQ(taxes.FirstCalls(), 3); // re-opened for each master record
}

// A child sub-report is stacked whole into its parent's band: its keep-together
// groups have no page to move to, and the parent breaks the grown band across
// its pages with every line once and in order.
TEST(ReportLayout, ChildSubReportTallerThanAPageBreaksWithTheParentsBand) {
    SyntheticReport s;
    s.AddRows(2);
    TppMemoryPipeline lines({"DOC", "GRUPO", "LINHA"});
    lines.LinkToMaster(&s.rows, "DOC", "DOC");
    for (int i = 1; i <= 60; ++i)
        lines.AddRow({core::Variant::FromString(RowName(1)),
                      core::Variant::FromInteger((i - 1) / 10),
                      core::Variant::FromString("L" + std::to_string(100 + i))});

    s.detail->GrowsWithContent = true;
    auto &sub = s.detail->Add<TppSubReport>("ppSubReport1");
    sub.SetBounds(60, 0, 60, 5);
    TppReport &child = sub.Report();
    child.DataPipeline = &lines;
    TppGroup &group = child.AddGroup("GRUPO");
    group.KeepTogether = true;
    group.HeaderBand().Height = 5;
    group.HeaderBand().Add<TppLabel>("lblGroup", "GROUP").SetBounds(0, 0, 20, 5);
    child.AddBand(BandType::Detail, 5)
        .Add<TppDBText>("txtLine", &lines, "LINHA")
        .SetBounds(0, 0, 20, 5);
    std::vector<int> childPages;
    child.BeforePrint = [&] { childPages.push_back(s.report.PageNo()); };

    CollectingDevice device;
    s.report.PrintToDevice(device);

    ASSERT_EQ(device.pages.size(), 2u); // 6 x 55 mm of the child do not fit 247 mm of body
    int expected = 101, groups = 0;
    for (const Page &p : device.pages) {
        groups += static_cast<int>(RunsStartingWith(p, "GROUP").size());
        for (const TextRun *r : RunsStartingWith(p, "L1")) {
            EXPECT_EQ(r->text, "L" + std::to_string(expected++));
            EXPECT_LE(r->box.y + r->box.h, MmToUm(277));
        }
    }
    EXPECT_EQ(expected, 161);
    EXPECT_EQ(groups, 6);
    EXPECT_TRUE(FindRun(device.pages.back(), RowName(2)));
    EXPECT_EQ(childPages, (std::vector<int>{1, 2})); // the page each parent row is made on
}

TEST(ReportLayout, BandTallerThanAPageContinuesOnTheNextPages) {
    SyntheticReport s;
    std::string text;
    for (int i = 1; i <= 150; ++i)
        text += "linha " + std::to_string(i) + "\n";
    s.rows.AddRow({core::Variant::FromInteger(0), core::Variant::FromString(RowName(1)),
                   core::Variant::FromDouble(1), core::Variant::FromString(text)});
    s.rows.AddRow({core::Variant::FromInteger(0), core::Variant::FromString(RowName(2)),
                   core::Variant::FromDouble(1), core::Variant::FromString("")});
    s.detail->GrowsWithContent = true;
    s.detail->Add<TppDBMemo>("memo", &s.rows, "OBS").SetBounds(60, 0, 40, 5);
    CollectingDevice device;
    s.report.PrintToDevice(device);

    ASSERT_GE(device.pages.size(), 2u);
    int expected = 1;
    for (const Page &p : device.pages) {
        for (const TextRun *r : RunsStartingWith(p, "linha ")) {
            EXPECT_EQ(r->text, "linha " + std::to_string(expected++));
            EXPECT_LE(r->box.y + r->box.h, MmToUm(277));
        }
    }
    EXPECT_EQ(expected, 151);
    // The trailing empty line of the memo may follow on the last page; ROW 002 after it.
    EXPECT_TRUE(FindRun(device.pages.back(), RowName(2)));
}

TEST(ReportLayout, FieldTextsFollowDisplayFormatsMasksAndAlignment) {
    core::ScopedFormatSettings br(core::FormatSettings::Brazilian());
    TppMemoryPipeline p({"VALOR", "CGC", "NADA", "DATA"});
    p.AddRow({core::Variant::FromDouble(-1234.5), core::Variant::FromString("12345678000195"),
              core::Variant::Null(), core::Variant::FromDate(core::EncodeDate(2011, 11, 30))});
    TppReport r;
    r.DataPipeline = &p;
    TppBand &d = r.AddBand(BandType::Detail, 10);
    auto &valor = d.Add<TppDBText>("valor", &p, "VALOR");
    valor.DisplayFormat = ",0.00;-,0.00";
    valor.Alignment = TextAlign::Right;
    valor.SetBounds(0, 0, 30, 4);
    auto &cgc = d.Add<TppDBText>("cgc", &p, "CGC");
    cgc.DisplayFormat = "99.999.999/9999-99;0;_";
    cgc.SetBounds(40, 0, 40, 4);
    auto &nada = d.Add<TppDBText>("nada", &p, "NADA");
    nada.DisplayFormat = ",0.00";
    nada.SetBounds(90, 0, 20, 4);
    auto &data = d.Add<TppDBText>("data", &p, "DATA");
    data.DisplayFormat = "dd/mm/yyyy";
    data.SetBounds(120, 0, 20, 4);
    auto &tiny = d.Add<TppLabel>("tiny", "texto largo demais");
    tiny.SetBounds(150, 0, 5, 4);
    CollectingDevice device;
    r.PrintToDevice(device);

    const Page &page = device.pages.at(0);
    const TextRun *v = FindRun(page, "-1.234,50");
    ASSERT_TRUE(v);
    // Right-aligned, half a millimetre inside the box's edge (its cell rule).
    EXPECT_EQ(v->originX + v->advance, v->box.x + v->box.w - MmToUm(0.5));
    EXPECT_TRUE(FindRun(page, "12.345.678/0001-95"));
    EXPECT_TRUE(FindRun(page, "30/11/2011"));
    EXPECT_EQ(page.texts.size(), 4u); // null prints nothing
    EXPECT_TRUE(FindRun(page, "texto largo demais")->clipped);
}

// Text stays half a millimetre inside its box's sides, where table rules run, as far
// as the room beside it allows: a text that fits its box still fits, unclipped.
TEST(ReportLayout, TextKeepsAnInnerMarginFromTheSidesOfItsBox) {
    struct Case {
        TextAlign align;
        double width; // mm; "5.102,00" is about 11 mm wide at 8 pt
        bool fullMargin;
    };
    const Case cases[] = {
        {TextAlign::Left, 30, true},     {TextAlign::Right, 30, true},
        {TextAlign::Center, 30, true},   {TextAlign::Left, 11.5, false},
        {TextAlign::Right, 11.5, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.align)) + " " + std::to_string(c.width));
        TppReport r;
        TppBand &d = r.AddBand(BandType::Detail, 10);
        auto &label = d.Add<TppLabel>("valor", "5.102,00");
        label.Font.sizePt = 8;
        label.Alignment = c.align;
        label.SetBounds(20, 0, c.width, 4);
        CollectingDevice device;
        r.PrintToDevice(device);
        const TextRun *t = FindRun(device.pages.at(0), "5.102,00");
        ASSERT_TRUE(t);
        const Micrometres left = t->originX - t->box.x;
        const Micrometres right = t->box.x + t->box.w - (t->originX + t->advance);
        EXPECT_FALSE(t->clipped);
        EXPECT_GE(std::min(left, right), 0);
        if (c.fullMargin) {
            EXPECT_GE(std::min(left, right), MmToUm(0.5));
            if (c.align == TextAlign::Left) {
                EXPECT_EQ(left, MmToUm(0.5));
            } else if (c.align == TextAlign::Right) {
                EXPECT_EQ(right, MmToUm(0.5));
            }
        } else {
            EXPECT_LE(std::abs(left - right), 1); // the room there is, split evenly
        }
    }
}

// Text hangs from the top of its box. In a band barely taller than its font, its
// descent would sit on the band's bottom edge, where the next band draws its rule:
// the band's text moves up, all of it alike, and the band keeps its height.
TEST(ReportLayout, TextKeepsItsDescentClearOfTheBandsBottomEdge) {
    struct Case {
        double bandHeight; // mm; a 6 pt line is about 2.36 mm tall
        bool moves;
    };
    for (const Case c : {Case{2.381, true}, Case{2.6, false}, Case{10, false}}) {
        SCOPED_TRACE(c.bandHeight);
        TppReport r;
        TppBand &d = r.AddBand(BandType::Detail, c.bandHeight);
        auto &amount = d.Add<TppLabel>("valor", "5.102,00");
        amount.Font.sizePt = 6;
        amount.SetBounds(20, 0, 30, c.bandHeight);
        // A smaller text set lower so that both stand on one baseline.
        auto &kind = d.Add<TppLabel>("tipo", "ICMS");
        kind.Font.sizePt = 5;
        kind.SetBounds(60, 0.38, 10, c.bandHeight);
        auto &rule = r.AddBand(BandType::Summary, 1).Add<TppLine>("regua", LinePosition::Top);
        rule.SetBounds(0, 0, 100, 0.3);
        CollectingDevice device;
        r.PrintToDevice(device);
        const Page &page = device.pages.at(0);
        const TextRun *a = FindRun(page, "5.102,00"), *k = FindRun(page, "ICMS");
        ASSERT_TRUE(a && k);
        TextMeasurer m;
        const Micrometres bandBottom = a->box.y + MmToUm(c.bandHeight);
        EXPECT_EQ(page.lines.at(0).y1, bandBottom) << "the band keeps its height";
        EXPECT_EQ(a->baselineY - k->baselineY,
                  a->box.y - k->box.y + m.Ascent(amount.Font) - m.Ascent(kind.Font))
            << "texts side by side move alike";
        const Micrometres up = a->box.y + m.Ascent(amount.Font) - a->baselineY;
        if (c.moves) {
            EXPECT_GT(up, 0);
            EXPECT_GE(bandBottom - (a->baselineY + m.Descent(amount.Font)), MmToUm(0.2));
            EXPECT_GE(a->baselineY - m.CapHeight(amount.Font), a->box.y) << "capitals stay in";
        } else {
            EXPECT_EQ(up, 0);
        }
    }
}

TEST(ReportLayout, EventsFireInPrintOrder) {
    SyntheticReport s;
    s.AddRows(30);
    std::vector<std::string> log;
    s.report.BeforePrint = [&] { log.push_back("report.before"); };
    s.report.AfterPrint = [&] { log.push_back("report.after"); };
    s.header->BeforePrint = [&] {
        log.push_back("header.before " + std::to_string(s.report.AbsolutePageNo()));
    };
    s.footer->AfterPrint = [&] { log.push_back("footer.after"); };
    TppBand &summary = s.report.AddBand(BandType::Summary, 5);
    summary.BeforePrint = [&] { log.push_back("summary.before"); };
    CollectingDevice device;
    s.report.PrintToDevice(device);
    EXPECT_EQ(log, (std::vector<std::string>{"report.before", "header.before 1", "footer.after",
                                             "header.before 2", "summary.before", "footer.after",
                                             "report.after"}));
    EXPECT_EQ(s.report.AbsolutePageNo(), 2); // kept after the run
}

TEST(ReportLayout, ErrorsInHandlersEndTheJobAndReachTheCaller) {
    SyntheticReport s;
    s.AddRows(30);
    s.header->BeforePrint = [&] {
        if (s.report.PageNo() == 2) throw core::EConvertError("Could not convert variant");
    };
    CollectingDevice device;
    EXPECT_THROW(s.report.PrintToDevice(device), core::EConvertError);
    EXPECT_EQ(device.pages.size(), 1u);
    // The report can run again afterwards.
    s.header->BeforePrint = nullptr;
    s.report.PrintToDevice(device);
    EXPECT_EQ(device.pages.size(), 2u);
}

TEST(ReportLayout, EmptyReportStillMakesOnePage) {
    SyntheticReport s;
    CollectingDevice device;
    s.report.PrintToDevice(device);
    ASSERT_EQ(device.pages.size(), 1u);
    EXPECT_TRUE(FindRun(device.pages[0], "HEADER"));
    EXPECT_TRUE(FindRun(device.pages[0], "FOOTER"));
}
