// Where an operation's value goes in the book's ICMS columns, by the ICMS situation:
// a table of the situations of Tabela B, and the edges (a base above the value, a
// reduction larger than what is outside the base).

#include <gtest/gtest.h>

#include "fiscal/BookColumns.h"

namespace vazod::fiscal {
namespace {

struct Case {
    const char *cst;
    std::int64_t value, base, st, ipi, reduced;
    std::int64_t exempt, others;
};

TEST(BookColumns, WhatIsOutsideTheIcmsBaseGoesWhereItsSituationSays) {
    const Case cases[] = {
        {"000", 10000, 10000, 0, 0, 0, 0, 0},          // taxed in full
        {"000", 11000, 10000, 0, 1000, 0, 0, 1000},    // IPI outside the base: others
        {"010", 12500, 10000, 2500, 0, 0, 0, 2500},    // ICMS-ST: others
        {"120", 10000, 6000, 0, 0, 4000, 4000, 0},     // the reduction: exempt
        {"020", 10500, 6000, 0, 500, 4000, 4000, 500}, // the reduction, and the IPI
        {"070", 12000, 6000, 2000, 0, 4000, 4000, 2000},
        {"020", 10000, 6000, 0, 0, 9000, 4000, 0},  // a reduction above what is outside
        {"030", 11000, 0, 1000, 0, 0, 10000, 1000}, // exempt with ST
        {"040", 10000, 0, 0, 0, 0, 10000, 0},       // exempt
        {"041", 10000, 0, 0, 0, 0, 10000, 0},       // not taxed
        {"240", 10300, 0, 0, 300, 0, 10000, 300},   // exempt, IPI others
        {"050", 10000, 0, 0, 0, 0, 0, 10000},       // suspended
        {"051", 10000, 0, 0, 0, 0, 0, 10000},       // deferred
        {"060", 10000, 0, 0, 0, 0, 0, 10000},       // ST charged before
        {"090", 10000, 2000, 0, 0, 0, 0, 8000},     // others
        {"061", 10000, 0, 0, 0, 0, 0, 10000},       // single-phase fuel, charged before
        {"002", 10000, 0, 0, 0, 0, 0, 10000},       // single-phase fuel, own
        {"000", 10000, 12000, 0, 0, 0, 0, 0},       // a base above the value
        {"040", 0, 0, 0, 0, 0, 0, 0},
        // An NF-e of the Simples Nacional: origin + CSOSN.
        {"0102", 10000, 0, 0, 0, 0, 0, 10000},     // taxed by the Simples, no credit: others
        {"0103", 10000, 0, 0, 0, 0, 10000, 0},     // exempt within its gross revenue band
        {"0300", 10000, 0, 0, 0, 0, 10000, 0},     // immune
        {"0400", 10500, 0, 500, 0, 0, 10000, 500}, // not taxed, ST others
        {"0500", 10000, 0, 0, 0, 0, 0, 10000},     // ST charged before
        {"0900", 10000, 4000, 0, 0, 0, 0, 6000},   // others, with a base
    };
    for (const Case &c : cases) {
        BookLine line;
        line.cst = c.cst;
        line.valorContabil = c.value;
        line.baseIcms = c.base;
        line.icmsSt = c.st;
        line.ipi = c.ipi;
        SplitIcmsColumns(line, c.reduced);
        EXPECT_EQ(line.isentasIcms, c.exempt) << c.cst << " " << c.value;
        EXPECT_EQ(line.outrasIcms, c.others) << c.cst << " " << c.value;
    }
}

// An NF-e's accounting value may hold more than the operation, the ST and the IPI:
// its FCP-ST and returned IPI are "Outras", never exempt.
TEST(BookColumns, WhatElseTheValueHoldsIsOthersEvenForAnExemptItem) {
    BookLine line;
    line.cst = "040";
    line.valorContabil = 10700;
    line.icmsSt = 500;
    SplitIcmsColumns(line, 0, 200);
    EXPECT_EQ(line.isentasIcms, 10000);
    EXPECT_EQ(line.outrasIcms, 700);
}

TEST(BookColumns, IpiOutsideItsBaseIsExemptForRateZeroExemptNotTaxedAndImmune) {
    for (const char *cst : {"51", "52", "53", "54"})
        EXPECT_TRUE(IpiOutsideBaseIsExempt(cst)) << cst;
    for (const char *cst : {"50", "55", "99", ""})
        EXPECT_FALSE(IpiOutsideBaseIsExempt(cst)) << cst;
}

} // namespace
} // namespace vazod::fiscal
