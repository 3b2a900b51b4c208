#include <gtest/gtest.h>

#include "core/EditMask.h"
#include "core/FormatFloat.h"

using namespace vazod::core;

namespace {

const FormatSettings kBrazil = FormatSettings::Brazilian();

struct PatternCase {
    const char *pattern;
    double value;
    const char *expected;
};

void PrintTo(const PatternCase &c, std::ostream *os) {
    *os << '"' << c.pattern << "\" " << c.value << " -> \"" << c.expected << '"';
}

class FormatFloatPatterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(FormatFloatPatterns, FormatsAsTheReportPrints) {
    const auto &c = GetParam();
    EXPECT_EQ(FormatFloat(c.pattern, c.value, kBrazil), c.expected)
        << "pattern " << c.pattern << " value " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatFloatPatterns,
    ::testing::Values(
        // book and page numbers
        PatternCase{"###,000", 5, "005"}, PatternCase{"###,000", 1234, "1.234"},
        PatternCase{"###,000", 0, "000"}, PatternCase{"###,000", 12, "012"},
        PatternCase{"###000", 1234, "1234"}, PatternCase{"###000", 7, "007"},
        // amounts
        PatternCase{",0.00;-,0.00", -1234.5, "-1.234,50"}, PatternCase{",0.00;-,0.00", 0, "0,00"},
        PatternCase{",0.00;-,0.00", 1234567.891, "1.234.567,89"},
        PatternCase{",0.00;-,0.00", 0.005, "0,01"},  // halves away from zero
        PatternCase{",0.00;-,0.00", -0.004, "0,00"}, // rounds to zero: no sign
        PatternCase{",0.00;-,0.00", 0.1 + 0.2, "0,30"},
        PatternCase{",0.00;-,0.00", 1.005, "1,01"}, // read to 15 digits, not 1,00
        PatternCase{",0.00;-,0.00", 999.995, "1.000,00"},
        PatternCase{"#,0.00;-#,0.00", -0.5, "-0,50"}, PatternCase{"#,0.00;-#,0.00", 100, "100,00"},
        PatternCase{"###,###,##0.00", 1234567.5, "1.234.567,50"},
        PatternCase{"###,###,##0.00", 0.5, "0,50"}, PatternCase{"###,###,##0.00", -42, "-42,00"},
        PatternCase{"Total:,0", 1234, "Total:1.234"}, PatternCase{"Total:,0", 0, "Total:0"},
        // optional decimals and the zero section
        PatternCase{"0.##", 1.5, "1,5"}, PatternCase{"0.##", 2, "2"},
        PatternCase{"#.##", 0.25, ",25"}, PatternCase{"0.00;(0.00);'zero'", -3, "(3,00)"},
        PatternCase{"0.00;(0.00);'zero'", 0, "zero"},
        // far from an amount: digits that do not fit the stack's buffer take the long way
        PatternCase{",0.00;-,0.00", 1e-300, "0,00"}, PatternCase{"0.00", 9.999, "10,00"},
        PatternCase{",0.00;-,0.00", 1e20, "100.000.000.000.000.000.000,00"},
        PatternCase{",0.00", 1e100,
                    "10.000.000.000.000.000.000.000.000.000.000.000.000.000.000.0"
                    "00.000.000.000.000.000.000.000.000.000.000.000.000.000.000.0"
                    "00.000.000.000,00"},
        PatternCase{"0.0000000000", 1.0 / 3, "0,3333333333"}, PatternCase{"0.000", 0.0005, "0,001"},
        PatternCase{"0", 0.49, "0"}),
    [](const ::testing::TestParamInfo<PatternCase> &info) {
        return "case" + std::to_string(info.index);
    });

TEST(FormatFixedAndGrouped, FollowTheSettingsSeparators) {
    EXPECT_EQ(FormatGrouped(1234.5, 2, kBrazil), "1.234,50");
    EXPECT_EQ(FormatFixed(1234.5, 2, kBrazil), "1234,50");
    EXPECT_EQ(FormatFixed(-0.5, 0, kBrazil), "-1");
    EXPECT_EQ(FormatFixed(7, 0, kBrazil), "7");
    EXPECT_EQ(FormatGrouped(-1234567, 0, kBrazil), "-1.234.567");

    FormatSettings us;
    us.DecimalSeparator = '.';
    us.ThousandSeparator = ',';
    EXPECT_EQ(FormatGrouped(1234.5, 2, us), "1,234.50");
    EXPECT_EQ(FormatFloat(",0.00;-,0.00", -1234.5, us), "-1,234.50");
}

TEST(FormatMaskText, InsertsLiteralsOfTheMask) {
    EXPECT_EQ(FormatMaskText("99.999.999/9999-99;0;_", "12345678000195"), "12.345.678/0001-95");
    EXPECT_EQ(FormatMaskText("99.999.999/9999-99;0;_", "1234"), "12.34_.___/____-__");
    EXPECT_EQ(FormatMaskText("99.999.999/9999-99;1;_", "12.345.678/0001-95"), "12.345.678/0001-95");
    EXPECT_EQ(FormatMaskText(">LL;0; ", "sp"), "SP");
}

} // namespace
