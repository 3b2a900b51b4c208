#include <gtest/gtest.h>

#include "dbe/sqlite/compat/NumberFormat.h"

using vazod::dbe::sqlite::FormatNumber;
using vazod::dbe::sqlite::Nls;

namespace {

TEST(NumberFormat, OracleModelsWithTheSignPosition) {
    struct Case {
        double value;
        const char *format;
        const char *expected;
    } cases[] = {
        {1, "09", " 01"},
        {12, "09", " 12"},
        {-1, "09", "-01"},
        {123, "09", "###"},
        {0, "99", "  0"},
        {0, "09", " 00"},
        {5, "FM09", "05"},
        {5, "fm999", "5"},
        {1234.5, "9,999.99", " 1,234.50"},
        {1234.5, "9G999D99", " 1.234,50"},
        {-12.345, "999.99", " -12.35"},
        {7, "S9", "+7"},
        {-7, "9MI", "7-"},
        {12345, "9,999", "######"},
    };
    const Nls nls; // decimal ',', group '.'
    for (const auto &c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.format, nls).value_or("<nullopt>"), c.expected)
            << c.value << " " << c.format;
}

TEST(NumberFormat, UnknownModelsAreRefused) {
    EXPECT_FALSE(FormatNumber(1, "X9", Nls{}).has_value());
    EXPECT_FALSE(FormatNumber(1, "", Nls{}).has_value());
}

} // namespace
