/*
 * Checks the date and time functions, in which a date is a count of days and the time of day is
 * the fraction. The tests cover encoding and decoding, text in the Brazilian day/month/year
 * format, rejected input and the current time. They share one constant set of format settings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/DateTime.h"
#include "core/Exceptions.h"

using namespace vazod::core;

namespace {

const FormatSettings kBrazil = FormatSettings::Brazilian();

TEST(DateTime, CountsDaysFromTheHostEpoch) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    // Day 0 is 30/12/1899, so 31/12/1899 is 1 and the first of January is 2.
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2011, 1, 31), 40574);
    EXPECT_EQ(EncodeDate(1899, 12, 29), -1);
    // Three hours of 24 are 3/24 = 0.125 of a day.
    EXPECT_DOUBLE_EQ(EncodeTime(3, 0, 0, 0), 0.125);
}

TEST(DateTime, DecodesWhatItEncodes) {
    for (int y : {1900, 1999, 2000, 2011, 2024, 2100}) {
        for (int m = 1; m <= 12; ++m) {
            for (int d : {1, 15, 28}) {
                // The added 0.75 is 18:00, which must not change the decoded date. The days stop
                // at 28 so that they exist in every month.
                const DateParts p = DecodeDate(EncodeDate(y, m, d) + 0.75);
                ASSERT_EQ(p.Year, y);
                ASSERT_EQ(p.Month, m);
                ASSERT_EQ(p.Day, d);
            }
        }
    }
    const DateParts leap = DecodeDate(EncodeDate(2024, 2, 29));
    EXPECT_EQ(leap.Day, 29);
    const TimeParts t = DecodeTime(EncodeDate(2020, 5, 1) + EncodeTime(13, 45, 30, 250));
    EXPECT_EQ(t.Hour, 13);
    EXPECT_EQ(t.Min, 45);
    EXPECT_EQ(t.Sec, 30);
    EXPECT_EQ(t.MSec, 250);
}

TEST(DateTime, TextRoundTripsInTheShortDateFormat) {
    const TDateTime d = EncodeDate(2011, 1, 5);
    EXPECT_EQ(DateToStr(d, kBrazil), "05/01/2011");
    // At midnight the time is left out of the text.
    EXPECT_EQ(DateTimeToStr(d, kBrazil), "05/01/2011");
    EXPECT_EQ(StrToDate("05/01/2011", kBrazil), d);
    EXPECT_EQ(StrToDate(" 5/1/2011 ", kBrazil), d);

    const TDateTime dt = d + EncodeTime(14, 3, 9, 0);
    EXPECT_EQ(DateTimeToStr(dt, kBrazil), "05/01/2011 14:03:09");
    // Compared with a tolerance because the time is a binary fraction; 1e-9 of a day is less than
    // a tenth of a millisecond.
    EXPECT_NEAR(StrToDateTime("05/01/2011 14:03:09", kBrazil), dt, 1e-9);
    EXPECT_EQ(FormatDateTime("mm/yyyy", dt, kBrazil), "01/2011");

    // Before 30/12/1899 the days count down but the time still counts forward.
    for (const char *text : {"29/12/1899 06:00:00", "29/02/0024 23:59:59", "01/01/0001 00:00:01"}) {
        EXPECT_EQ(DateTimeToStr(StrToDateTime(text, kBrazil), kBrazil), text);
    }
    // The whole part -1 is the day before day 0, and the 0.25 after it means 06:00, not a quarter
    // of a day earlier.
    EXPECT_EQ(StrToDateTime("29/12/1899 06:00", kBrazil), -1.25);
}

TEST(DateTime, RefusesUnreadableAndImpossibleDates) {
    for (const char *bad : {"31/02/2011", "29/02/2011", "00/01/2011", "12/13/2011", "", "abc",
                            "1//2011", "01/01/2011x", "01/01/2011 25:00"}) {
        // The list covers days, months and an hour out of range, empty text, a missing month and
        // trailing characters.
        EXPECT_THROW(StrToDateTime(bad, kBrazil), EConvertError) << bad;
    }
    // EXPECT_THROW checks only the exception type; this block also fixes the message, with the
    // rejected text in quotes.
    try {
        StrToDate("31/02/2011", kBrazil);
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_STREQ(e.what(), "'31/02/2011' is not a valid date");
    }
    EXPECT_NO_THROW(StrToDate("29/02/2012", kBrazil));
}

TEST(DateTime, NowIsTodayPlusTheTimeOfDay) {
    const TDateTime now = Now();
    EXPECT_EQ(std::trunc(now), Date());
    EXPECT_GE(now - Date(), 0.0);
    EXPECT_LT(now - Date(), 1.0);
}

} // namespace
