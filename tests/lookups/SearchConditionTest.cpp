// The condition builder and the marker lines of the column-search lookups.
#include <gtest/gtest.h>

#include "lookups/SearchCondition.h"

using namespace vazod;
using namespace vazod::saidas;

namespace {

TEST(Predicado, BuildsEachOperatorsConditionEndingWithOneBlank) {
    struct Case {
        const char *op, *value, *condition;
    };
    const Case cases[] = {
        {"Contendo", "VENDA", "LIKE '%VENDA%' "},
        {"Iniciado", "VENDA", "LIKE 'VENDA%' "},
        {"Finalizado", "VENDA", "LIKE '%VENDA' "},
        {"=", "5102", "= '5102' "},
        {"<", "B", "< 'B' "},
        {"<=", "B", "<= 'B' "},
        {">", "B", "> 'B' "},
        {">=", "B", ">= 'B' "},
        {"<>", "B", "<> 'B' "},
        // Blanks and control characters around the value go; inside they stay.
        {"Contendo", " \tDE MERCADORIA\r\n", "LIKE '%DE MERCADORIA%' "},
        {"Contendo", "", "LIKE '%%' "},
        // Quotes are doubled; a typed % or _ stays a wildcard, a backslash is plain text.
        {"Contendo", "D'ÁGUA", "LIKE '%D''ÁGUA%' "},
        {"Iniciado", "100%_\\", "LIKE '100%_\\%' "},
        {"=", "O'BRIEN %", "= 'O''BRIEN %' "},
        // Operator names compare exactly.
        {"contendo", "X", "contendo 'X' "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Predicado(c.op, c.value), c.condition) << c.op << " " << c.value;
}

TEST(SearchCondition, NamesAreQuotedIdentifiers) {
    EXPECT_EQ(QuotedName("Descrição"), "\"Descrição\"");
    EXPECT_EQ(QuotedName("a\"b"), "\"a\"\"b\"");
}

TEST(SearchCondition, TheConditionLineIsReplacedAndTheOrderKept) {
    db::TStrings sql{"SELECT * FROM (", "select 1 X from dual", ")",
                     kWhereMarker,      kOrderByMarker,         "ORDER BY \"X\""};
    ReplaceConditionLine(sql, "WHERE \"X\" = '1' ");
    ReplaceConditionLine(sql, "WHERE \"X\" = '2' ");
    EXPECT_EQ(sql.Lines(), (std::vector<std::string>{"SELECT * FROM (", "select 1 X from dual", ")",
                                                     kWhereMarker, "WHERE \"X\" = '2' ",
                                                     kOrderByMarker, "ORDER BY \"X\""}));
    ReplaceOrderLine(sql, "Y");
    ReplaceOrderLine(sql, "Z");
    EXPECT_EQ(sql.Lines(), (std::vector<std::string>{"SELECT * FROM (", "select 1 X from dual", ")",
                                                     kWhereMarker, "WHERE \"X\" = '2' ",
                                                     kOrderByMarker, "ORDER BY \"Z\""}));
}

TEST(SearchCondition, TextsWithoutMarkersGetThemAtTheEnd) {
    db::TStrings sql{"select 1 X from dual"};
    ReplaceConditionLine(sql, "WHERE 1 = 1 ");
    ReplaceConditionLine(sql, "WHERE 2 = 2 ");
    EXPECT_EQ(sql.Lines(),
              (std::vector<std::string>{"select 1 X from dual", kWhereMarker, "WHERE 2 = 2 "}));
    ReplaceOrderLine(sql, "X");
    EXPECT_EQ(sql.Lines(),
              (std::vector<std::string>{"select 1 X from dual", kWhereMarker, "WHERE 2 = 2 ",
                                        kOrderByMarker, "ORDER BY \"X\""}));
}

} // namespace
