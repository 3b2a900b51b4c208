#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/Variant.h"

using namespace vazod::core;

namespace {

const FormatSettings kBrazil = FormatSettings::Brazilian();

TEST(Variant, KeepsTheKindItWasMadeWith) {
    struct Case {
        Variant v;
        VarType t;
    };
    const Case cases[] = {
        {Variant(), VarType::Empty},
        {Variant::Null(), VarType::Null},
        {Variant::FromByte(0), VarType::Byte},
        {Variant::FromShortInt(-1), VarType::ShortInt},
        {Variant::FromSmallInt(1), VarType::SmallInt},
        {Variant::FromWord(1), VarType::Word},
        {Variant::FromInteger(1), VarType::Integer},
        {Variant::FromLongWord(1), VarType::LongWord},
        {Variant::FromInt64(1), VarType::Int64},
        {Variant::FromUInt64(1), VarType::UInt64},
        {Variant::FromSingle(1), VarType::Single},
        {Variant::FromDouble(1), VarType::Double},
        {Variant::FromCurrency(1), VarType::Currency},
        {Variant::FromDate(1), VarType::Date},
        {Variant::FromBoolean(true), VarType::Boolean},
        {Variant::FromString("a"), VarType::String},
        {Variant::FromUString("a"), VarType::UString},
        {Variant::FromOleStr("a"), VarType::OleStr},
        {Variant::FromArray({}), VarType::Array},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.v.Type(), c.t) << VarTypeName(c.t);
}

TEST(Variant, ConvertsToTextByTheLibrarySettings) {
    EXPECT_EQ(Variant::FromByte(0).AsString(kBrazil), "0");
    EXPECT_EQ(Variant::FromInteger(-42).AsString(kBrazil), "-42");
    EXPECT_EQ(Variant::FromDouble(1234.5).AsString(kBrazil), "1234,5");
    EXPECT_EQ(Variant::FromCurrency(0.1).AsString(kBrazil), "0,1");
    EXPECT_EQ(Variant::FromDate(EncodeDate(2011, 3, 1)).AsString(kBrazil), "01/03/2011");
    EXPECT_EQ(Variant::FromDate(EncodeDate(2011, 3, 1) + 0.5).AsString(kBrazil),
              "01/03/2011 12:00:00");
    EXPECT_EQ(Variant::FromBoolean(true).AsString(kBrazil), "True");
    EXPECT_EQ(Variant::Null().AsString(kBrazil), "");
    EXPECT_EQ(Variant::FromUString("ação").AsString(kBrazil), "ação");
}

TEST(Variant, ConvertsToNumbersWithThePlatformErrors) {
    EXPECT_EQ(Variant::FromString("17").AsInteger(kBrazil), 17);
    EXPECT_DOUBLE_EQ(Variant::FromString("1234,5").AsFloat(kBrazil), 1234.5);
    EXPECT_DOUBLE_EQ(Variant::FromInteger(7).AsFloat(kBrazil), 7.0);
    EXPECT_EQ(Variant::FromDouble(2.6).AsInteger(kBrazil), 3);
    try {
        Variant::FromString("x").AsInteger(kBrazil);
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
    }
    EXPECT_THROW(Variant::FromString("1.234,5").AsFloat(kBrazil), EConvertError);
    EXPECT_THROW(Variant::Null().AsInteger(kBrazil), EConvertError);
    EXPECT_THROW(Variant::FromArray({}).AsFloat(kBrazil), EConvertError);
    EXPECT_DOUBLE_EQ(Variant::FromString("05/01/2011").AsDateTime(kBrazil), EncodeDate(2011, 1, 5));
}

} // namespace
