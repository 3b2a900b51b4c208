// Running sums in the page footer, the amount carried to the next page header,
// and the page footer left out when a band's handler hides it.
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "SyntheticReport.h"
#include "core/FormatFloat.h"
#include "core/FormatSettings.h"

using namespace vazod;
using namespace vazod::report;
using namespace vazod::report::test;

namespace {

// The register's strips: "Valor à Transportar:" with the running sum at each
// page foot, copied by the footer's AfterPrint into "Valor de Transporte:" at
// the next page head (hidden on page 1).
struct CarryReport : SyntheticReport {
    TppDBCalc *toCarry;
    TppLabel *carried;

    CarryReport() {
        auto &calc = footer->Add<TppDBCalc>("ppDBCalc8", &rows, "VALOR");
        calc.DisplayFormat = ",0.00;-,0.00";
        calc.SetBounds(40, 0, 40, 5);
        footer->Add<TppLabel>("lblTransportar", "Valor à Transportar:").SetBounds(0, 0, 40, 5);
        toCarry = &calc;
        auto &label = header->Add<TppLabel>("ppLblVlrTransp");
        label.SetBounds(40, 10, 40, 5);
        header->Add<TppLabel>("lblTransp", "Valor de Transporte:").SetBounds(0, 10, 40, 5);
        carried = &label;
        header->BeforePrint = [this] {
            carried->Visible = report.PageNo() != 1;
            footer->Visible = true;
        };
        footer->AfterPrint = [this] {
            carried->Caption = core::FormatFloat("###,###,##0.00", toCarry->Value());
        };
    }
    // The value of ROW i: cents that a binary double cannot hold exactly.
    static double ValueOf(int i) { return i * 0.01 + 0.1; }
    void AddValuedRows(int count, int groupSize) {
        for (int i = 1; i <= count; ++i)
            rows.AddRow({core::Variant::FromInteger((i - 1) / groupSize),
                         core::Variant::FromString(RowName(i)),
                         core::Variant::FromDouble(ValueOf(i)), core::Variant::FromString("")});
    }
};

int RowIndex(const std::string &name) {
    return std::stoi(name.substr(4));
}

const TextRun *TextAt(const Page &p, Micrometres x, Micrometres y) {
    for (const TextRun &t : p.texts)
        if (t.box.x == x && t.box.y == y) return &t;
    return nullptr;
}

} // namespace

TEST(ReportCarry, FooterSumIsWhatThePagesHoldAndTheNextHeaderCarriesIt) {
    core::ScopedFormatSettings br(core::FormatSettings::Brazilian());
    for (bool keep : {false, true}) {
        CarryReport r;
        r.AddValuedRows(110, 7);
        r.report.AddGroup("GRUPO").KeepTogether = keep;
        CollectingDevice device;
        r.report.PrintToDevice(device);
        ASSERT_GE(device.pages.size(), 4u);

        long cents = 0; // what the pages hold so far, in exact cents
        for (size_t n = 0; n < device.pages.size(); ++n) {
            const Page &p = device.pages[n];
            for (const std::string &row : TextsStartingWith(p, "ROW "))
                cents += RowIndex(row) + 10;
            const std::string expected = core::FormatFloat(",0.00", cents / 100.0);
            const TextRun *foot = TextAt(p, MmToUm(50), MmToUm(277));
            ASSERT_TRUE(foot) << "page " << n + 1;
            EXPECT_EQ(foot->text, expected) << "page " << n + 1 << " keep " << keep;
            const TextRun *head = TextAt(p, MmToUm(50), MmToUm(20));
            if (n == 0) {
                EXPECT_FALSE(head);
            } else {
                ASSERT_TRUE(head);
                EXPECT_EQ(head->text, TextAt(device.pages[n - 1], MmToUm(50), MmToUm(277))->text);
            }
        }
    }
}

TEST(ReportCarry, SumsOfCentsAreExactOverManyRecords) {
    CarryReport r;
    for (int i = 0; i < 20000; ++i)
        r.rows.AddRow({core::Variant::FromInteger(0), core::Variant::FromString("x"),
                       core::Variant::FromDouble(0.1), core::Variant::FromString("")});
    double naive = 0;
    for (int i = 0; i < 20000; ++i)
        naive += 0.1;
    ASSERT_NE(naive, 2000.0); // a double sum drifts...
    CollectingDevice device;
    r.report.PrintToDevice(device);
    EXPECT_EQ(r.toCarry->Value(), 2000.0); // ...ours does not
}

TEST(ReportCarry, RunningSumStartsAgainForEachGroup) {
    core::ScopedFormatSettings br(core::FormatSettings::Brazilian());
    SyntheticReport s;
    s.AddRows(10, 4, 2.5);
    TppGroup &g = s.report.AddGroup("GRUPO");
    g.FooterBand().Height = 5;
    auto &sum = g.FooterBand().Add<TppDBCalc>("sum", &s.rows, "VALOR");
    sum.ResetGroup = &g;
    sum.DisplayFormat = "'SUM '0.00";
    sum.SetBounds(0, 0, 40, 5);
    CollectingDevice device;
    s.report.PrintToDevice(device);
    EXPECT_EQ(TextsStartingWith(device.pages.at(0), "SUM "),
              (std::vector<std::string>{"SUM 10,00", "SUM 10,00", "SUM 5,00"}));
}

TEST(ReportCarry, PageFooterHiddenByTheTotalsIsLeftOutOfTheirPageOnly) {
    core::ScopedFormatSettings br(core::FormatSettings::Brazilian());
    for (int rows : {10, 24}) {
        CarryReport r;
        r.AddValuedRows(rows, 1000);
        TppGroup &company = r.report.AddGroup("GRUPO");
        TppBand &totals = company.FooterBand();
        totals.Height = 15;
        totals.Add<TppLabel>("lblTotals", "TOTAIS").SetBounds(0, 0, 40, 5);
        totals.BeforePrint = [&] { r.footer->Visible = false; };
        CollectingDevice device;
        r.report.PrintToDevice(device);

        if (rows == 10) { // the totals fit on page 1: it has no footer
            ASSERT_EQ(device.pages.size(), 1u);
            EXPECT_TRUE(FindRun(device.pages[0], "TOTAIS"));
            EXPECT_FALSE(FindRun(device.pages[0], "FOOTER"));
            EXPECT_FALSE(FindRun(device.pages[0], "Valor à Transportar:"));
            continue;
        }
        // 24 rows fill page 1, the totals move on: page 1 keeps its footer (the
        // hiding is rolled back with the band), page 2 where they print has none.
        ASSERT_EQ(device.pages.size(), 2u);
        EXPECT_FALSE(FindRun(device.pages[0], "TOTAIS"));
        EXPECT_TRUE(FindRun(device.pages[0], "Valor à Transportar:"));
        EXPECT_TRUE(FindRun(device.pages[1], "TOTAIS"));
        EXPECT_FALSE(FindRun(device.pages[1], "Valor à Transportar:"));
        EXPECT_TRUE(FindRun(device.pages[1], "Valor de Transporte:"));
    }
}
