#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "core/Text.h"

using namespace vazod::core;

namespace {

TEST(Text, TrimRemovesBlanksAndControlCharacters) {
    EXPECT_EQ(Trim(" \t\r\n abc \x01\x1f "), "abc");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("a b"), "a b");
}

TEST(Text, CaseChangesOnlyAsciiLetters) {
    EXPECT_EQ(UpperCase("ação é Zz"), "AçãO é ZZ");
    EXPECT_EQ(LowerCase("AÇÃO Zz"), "aÇÃo zz");
    EXPECT_TRUE(SameText("Data_Base", "data_base"));
}

TEST(Text, StrToIntAcceptsOnlyWholeNumbers) {
    EXPECT_EQ(StrToInt(" 42 "), 42);
    EXPECT_EQ(StrToInt("-7"), -7);
    EXPECT_EQ(StrToInt("+7"), 7);
    EXPECT_EQ(StrToInt("2147483647"), 2147483647);
    for (const char *bad : {"", "x", "1.0", "2147483648", "1 2", "-"}) {
        try {
            StrToInt(bad);
            FAIL() << bad;
        } catch (const EConvertError &e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("'") + bad + "' is not a valid integer value");
        }
    }
    EXPECT_EQ(StrToIntDef("x", 1), 1);
}

TEST(Text, StrToFloatFollowsTheDecimalSeparator) {
    const FormatSettings br = FormatSettings::Brazilian();
    EXPECT_DOUBLE_EQ(StrToFloat("1234,56", br), 1234.56);
    EXPECT_DOUBLE_EQ(StrToFloat("-0,5", br), -0.5);
    EXPECT_THROW(StrToFloat("1234.56", br), EConvertError);
    EXPECT_THROW(StrToFloat("1.234,56", br), EConvertError);
    FormatSettings us;
    us.DecimalSeparator = '.';
    EXPECT_DOUBLE_EQ(StrToFloat("1234.56", us), 1234.56);
}

TEST(Text, QuotedStrDoublesQuotes) {
    EXPECT_EQ(QuotedStr("d'água"), "'d''água'");
    EXPECT_EQ(Split("a,b,,c", ','), (std::vector<std::string>{"a", "b", "", "c"}));
}

TEST(FormatSettingsTest, LibrarySettingsArePinnedAndRestored) {
    FormatSettings us;
    us.DecimalSeparator = '.';
    const char before = LibrarySettings().DecimalSeparator;
    {
        ScopedFormatSettings pin(us);
        EXPECT_EQ(LibrarySettings().DecimalSeparator, '.');
    }
    EXPECT_EQ(LibrarySettings().DecimalSeparator, before);
    EXPECT_EQ(FormatSettings::FromProcessLocale().ShortDateFormat, "dd/mm/yyyy");
}

} // namespace
