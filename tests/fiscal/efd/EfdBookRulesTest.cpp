// The book lines an EFD's records make: a C190 alone, with items at one or two IPI
// rates (and items that do not add up to it), a non-IPI taxpayer's items; the dates
// the book gives documents listed without one.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fiscal/efd/EfdBookRules.h"

namespace vazod::fiscal::efd {
namespace {

TaxSummary C190(std::int64_t value, std::int64_t ipi) {
    TaxSummary s;
    s.cst = "000";
    s.cfop = 5101;
    s.aliqIcms = 1800;
    s.vlOpr = value;
    s.vlBcIcms = value - ipi;
    s.vlIcms = (value - ipi) * 18 / 100;
    s.vlIpi = ipi;
    return s;
}

Item C170(std::int64_t value, int ipiRate, std::int64_t ipi, const char *cstIpi = "50") {
    Item i;
    i.cstIcms = "000";
    i.cfop = 5101;
    i.aliqIcms = 1800;
    i.vlItem = value;
    i.cstIpi = cstIpi;
    i.aliqIpi = ipiRate;
    i.vlBcIpi = ipiRate > 0 ? value : 0;
    i.vlIpi = ipi;
    return i;
}

TEST(EfdBookRules, AC190AloneGivesOneLineWithItsIpiAndNoIpiBase) {
    const std::vector<BookLine> lines = BookLinesOf(C190(11000, 1000), {}, true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].valorContabil, 11000);
    EXPECT_EQ(lines[0].baseIcms, 10000);
    EXPECT_EQ(lines[0].icms, 1800);
    EXPECT_EQ(lines[0].outrasIcms, 1000) << "the IPI outside the ICMS base";
    EXPECT_EQ(lines[0].ipi, 1000);
    EXPECT_EQ(lines[0].baseIpi, 0);
    EXPECT_EQ(lines[0].aliquotaIpi, 0);
}

TEST(EfdBookRules, ItemsGiveTheIpiBaseAndOneLinePerIpiRate) {
    // Two items at 10% and one at 5%, their IPI adding up to the C190's; an item of
    // another CFOP is not the C190's.
    std::vector<Item> items = {C170(4000, 1000, 400), C170(4000, 1000, 400), C170(2000, 500, 100)};
    Item other = C170(9900, 1000, 990);
    other.cfop = 6101;
    items.push_back(other);
    const std::vector<BookLine> lines = BookLinesOf(C190(10900, 900), items, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].aliquotaIpi, 1000);
    EXPECT_EQ(lines[0].baseIpi, 8000);
    EXPECT_EQ(lines[0].ipi, 800);
    EXPECT_EQ(lines[0].valorContabil, 10900) << "the first line carries the ICMS figures";
    EXPECT_EQ(lines[1].aliquotaIpi, 500);
    EXPECT_EQ(lines[1].baseIpi, 2000);
    EXPECT_EQ(lines[1].ipi, 100);
    EXPECT_EQ(lines[1].valorContabil, 0);
    EXPECT_EQ(lines[1].icms, 0);
    EXPECT_EQ(lines[1].cfop, 5101);
}

TEST(EfdBookRules, ItemsThatDoNotAddUpLeaveTheC190sIpiWithTheirBase) {
    const std::vector<BookLine> lines =
        BookLinesOf(C190(10900, 900), {C170(4000, 1000, 400), C170(6000, 1000, 450)}, true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].ipi, 900);
    EXPECT_EQ(lines[0].baseIpi, 10000);
    EXPECT_EQ(lines[0].aliquotaIpi, 1000);
}

TEST(EfdBookRules, AnItemOutsideTheIpiBaseIsExemptOrOthersByItsCst) {
    TaxSummary c190 = C190(10000, 0);
    const std::vector<BookLine> lines =
        BookLinesOf(c190, {C170(6000, 0, 0, "52"), C170(4000, 0, 0, "99")}, true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].isentasIpi, 6000);
    EXPECT_EQ(lines[0].outrasIpi, 4000);
    const std::vector<BookLine> notIpi =
        BookLinesOf(c190, {C170(6000, 0, 0, "52"), C170(4000, 0, 0, "99")}, false);
    EXPECT_EQ(notIpi[0].isentasIpi + notIpi[0].outrasIpi, 0)
        << "no IPI columns for a taxpayer not subject to IPI";
}

TEST(EfdBookRules, DocumentsWithoutADateTakeTheirNeighboursInTheirSeries) {
    const core::TDateTime first = core::EncodeDate(2024, 3, 1);
    UndatedDocuments<std::string> dates(first);
    std::vector<std::pair<std::string, core::TDateTime>> written;
    const auto write = [&](std::string doc, core::TDateTime d) { written.emplace_back(doc, d); };
    const auto day = [](int d) { return core::EncodeDate(2024, 3, d); };
    dates.Add("55/1", std::nullopt, "1 cancelled first", write); // waits for number 2
    dates.Add("55/1", day(4), "2", write);
    dates.Add("55/1", std::nullopt, "3 cancelled", write);   // 2's date
    dates.Add("55/2", std::nullopt, "1 of series 2", write); // nothing in series 2 yet
    dates.Add("55/1", day(9), "4", write);
    dates.Finish(write);
    const std::vector<std::pair<std::string, core::TDateTime>> expected = {
        {"1 cancelled first", day(4)},
        {"2", day(4)},
        {"3 cancelled", day(4)},
        {"4", day(9)},
        {"1 of series 2", first}};
    EXPECT_EQ(written, expected);
}

TEST(EfdBookRules, SituationsSpeciesAndSeriesAsTheBookNamesThem) {
    EXPECT_EQ(SituationOf("00"), BookSituation::Regular);
    EXPECT_EQ(SituationOf("08"), BookSituation::Regular);
    EXPECT_EQ(SituationOf("03"), BookSituation::Cancelled);
    EXPECT_EQ(SituationOf("04"), BookSituation::Denied);
    EXPECT_EQ(SituationOf("05"), BookSituation::Voided);
    EXPECT_EQ(EspecieOf("65"), "NFC");
    EXPECT_EQ(EspecieOf("1B"), "NF");
    EXPECT_EQ(SeriesNumber("001"), 1);
    EXPECT_EQ(SeriesNumber(""), 0);
    EXPECT_EQ(SeriesNumber("U"), std::nullopt);
}

} // namespace
} // namespace vazod::fiscal::efd
