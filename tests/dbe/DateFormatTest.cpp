/*
 * Formats dates with Oracle-style masks, reads the text back into the same day number, and checks
 * that unreadable text is refused and that number masks are told apart from date masks.
 */
#include <gtest/gtest.h>

#include "core/DateTime.h"
#include "dbe/sqlite/compat/DateFormat.h"

using namespace vazod::dbe::sqlite;
using vazod::core::EncodeDate;
using vazod::core::EncodeTime;

namespace {

TEST(DateFormat, FormatsAndReadsBack) {
    const double d = EncodeDate(2011, 11, 9) + EncodeTime(7, 5, 3, 0);
    EXPECT_EQ(FormatDate(d, "DD/MM/YYYY"), "09/11/2011");
    EXPECT_EQ(FormatDate(d, "dd/mm/yy hh24:mi:ss"), "09/11/11 07:05:03");
    EXPECT_EQ(FormatDate(d, "YYYY\"-\"MM"), "2011-11");
    EXPECT_NEAR(*ParseDate("09/11/2011 07:05:03", "DD/MM/YYYY HH24:MI:SS"), d, 1e-9);
    // Reading is looser than writing: DD accepts a single digit, and a dash may stand where the
    // mask has a slash.
    EXPECT_EQ(*ParseDate("9/11/2011", "DD/MM/YYYY"), EncodeDate(2011, 11, 9));
    EXPECT_EQ(*ParseDate("09-11-2011", "DD/MM/YYYY"), EncodeDate(2011, 11, 9));
}

TEST(DateFormat, RefusesImpossibleOrUnreadableDates) {
    for (const char *text :
         {"31/02/2011", "xx/11/2011", "09/11", "09/11/2011 25:00", "09/11/2011 x"})
        EXPECT_FALSE(ParseDate(text, "DD/MM/YYYY HH24:MI").has_value()) << text;
    EXPECT_TRUE(IsDateFormat("DD/MM/YYYY"));
    EXPECT_FALSE(IsDateFormat("09"));
    EXPECT_FALSE(IsDateFormat("9G999D99"));
}

} // namespace
