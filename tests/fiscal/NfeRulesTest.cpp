// The rules that turn an item's fields into the book's columns, one CST at a time.

#include <gtest/gtest.h>

#include "fiscal/nfe/NfeRules.h"

using namespace vazod::fiscal;
using namespace vazod::fiscal::nfe;

namespace {

NfeItem Item(const std::string &cst, std::int64_t vBC, int rate, std::int64_t vICMS) {
    NfeItem i;
    i.cfop = 5102;
    i.origin = "0";
    i.cst = cst;
    i.vProd = 100000; // 1,000.00
    i.vFrete = 5000;
    i.vDesc = 1000;
    i.vBC = vBC;
    i.pICMS = rate;
    i.vICMS = vICMS;
    return i;
}

} // namespace

TEST(NfeRules, IcmsColumnsByCstAddUpToTheAccountingValue) {
    struct Case {
        const char *cst;
        std::int64_t vBC, vICMS;
        std::int64_t base, icms, isentas, outras;
    };
    // Operation value 1,040.00 (vProd + vFrete - vDesc).
    const Case cases[] = {
        {"00", 104000, 18720, 104000, 18720, 0, 0},
        {"20", 62400, 11232, 62400, 11232, 41600, 0}, // the reduction is exempt
        {"40", 0, 0, 0, 0, 104000, 0},
        {"41", 0, 0, 0, 0, 104000, 0},
        {"60", 0, 0, 0, 0, 0, 104000},
        {"101", 0, 0, 0, 0, 0, 104000}, // Simples Nacional: no debit of its own
        {"400", 0, 0, 0, 0, 104000, 0},
        {"900", 104000, 18720, 104000, 18720, 0, 0},
    };
    for (const Case &c : cases) {
        const BookLine col = BookColumns(Item(c.cst, c.vBC, 1800, c.vICMS));
        EXPECT_EQ(col.valorContabil, 104000) << c.cst;
        EXPECT_EQ(col.baseIcms, c.base) << c.cst;
        EXPECT_EQ(col.icms, c.icms) << c.cst;
        EXPECT_EQ(col.isentasIcms, c.isentas) << c.cst;
        EXPECT_EQ(col.outrasIcms, c.outras) << c.cst;
        EXPECT_EQ(col.baseIcms + col.isentasIcms + col.outrasIcms, col.valorContabil) << c.cst;
    }
}

TEST(NfeRules, IpiAndStJoinTheAccountingValue) {
    NfeItem i = Item("10", 104000, 1800, 18720);
    i.vBCST = 130000;
    i.vICMSST = 4680;
    i.hasIpi = true;
    i.ipiCst = "50";
    i.ipiBase = 100000;
    i.pIPI = 500;
    i.vIPI = 5000;
    const BookLine c = BookColumns(i);
    EXPECT_EQ(c.valorContabil, 104000 + 5000 + 4680);
    EXPECT_EQ(c.outrasIcms, 5000 + 4680);
    EXPECT_EQ(c.icmsSt, 4680);
    EXPECT_EQ(c.ipi, 5000);
    EXPECT_EQ(c.outrasIpi, 0);
    i.ipiCst = "53"; // not taxed: the product value is exempt
    i.ipiBase = 0;
    i.vIPI = 0;
    EXPECT_EQ(BookColumns(i).isentasIpi, 100000);
}

TEST(NfeRules, BookFiguresSumItemsPerCfopAndRate) {
    NfeInvoice inv;
    inv.key = "k";
    inv.totalInvoice = 300000;
    inv.items = {Item("00", 104000, 1800, 18720), Item("00", 104000, 1800, 18720),
                 Item("00", 104000, 1200, 12480)};
    const DocumentFigures d = BookFigures(inv, Situation::Authorised);
    EXPECT_EQ(d.accountingValue, 300000); // vNF, as the invoice states its total
    ASSERT_EQ(d.lines.size(), 2u);
    EXPECT_EQ((d.lines.at({5102, 1800}).icms), 37440);
    EXPECT_EQ((d.lines.at({5102, 1200}).baseIcms), 104000);
}

TEST(NfeRules, DecimalsAreReadExactly) {
    struct Case {
        const char *text;
        int decimals;
        bool ok;
        std::int64_t value;
    };
    const Case cases[] = {
        {"1234.56", 2, true, 123456}, {"0.005", 2, true, 1},   {"-0.5", 2, true, -50},
        {"18.0000", 2, true, 1800},   {"12,5", 2, true, 1250}, {"", 2, false, 0},
        {"1.2.3", 2, false, 0},       {"1e5", 2, false, 0},    {" 7 ", 2, true, 700}};
    for (const Case &c : cases) {
        std::int64_t v = 0;
        EXPECT_EQ(ParseDecimal(c.text, c.decimals, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    EXPECT_EQ(CentsWithPoint(-1), "-0.01");
    EXPECT_EQ(FormatRange(1234, 1240), "1.234 a 1.240");
}

TEST(NfeRules, KeysNameTheirIssuerAndModel) {
    const std::string key = "35180834128745000152650010000474491454651420";
    EXPECT_EQ(KeyModel(key), 65);
    EXPECT_TRUE(KeyOfIssuer(key, "34128745000152"));
    EXPECT_FALSE(KeyOfIssuer(key, "34128745000153"));
    EXPECT_TRUE(KeyOfIssuer("35180800012345678909550010000000011000000010", "12345678909"));
    EXPECT_FALSE(KeyOfIssuer("short", "34128745000152"));
}
