/*
 * Checks a list of lines in its two roles, as name=value parameters and as SQL text that reports
 * its changes.
 */
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "db/TStrings.h"

using vazod::db::TStrings;

namespace {

TEST(TStrings, NameValueLookupIgnoresCaseAndTheFirstLineWins) {
    TStrings p;
    p.SetText("LANGUAGE=2\r\nUSER NAME=abc\nlanguage=3\nSEM_IGUAL\nDEFAULT COMPANY=\n");
    // Both line endings split, and the final one adds no empty line.
    EXPECT_EQ(p.Count(), 5);
    EXPECT_EQ(p.Values("Language"), "2");
    EXPECT_EQ(p.Values("user name"), "abc");
    EXPECT_EQ(p.Values("DEFAULT COMPANY"), "");
    EXPECT_EQ(p.IndexOfName("default company"), 4);
    // A line without "=" also reads as empty, so only IndexOfName tells a missing name from an
    // empty value.
    EXPECT_EQ(p.Values("SEM_IGUAL"), "");
    EXPECT_EQ(p.IndexOfName("ausente"), -1);
    EXPECT_EQ(p.Names(1), "USER NAME");
    EXPECT_EQ(p.ValueFromIndex(0), "2");
}

TEST(TStrings, LinesEditAndJoin) {
    TStrings sql;
    int changes = 0;
    sql.OnChange = [&] { ++changes; };
    sql.Add("SELECT * FROM (");
    sql.Add("/* Clausula WHERE */");
    sql.Add("/* Clausula ORDER BY */");
    sql.Insert(1, ")");
    sql.Delete(3);
    EXPECT_EQ(sql.Text(), "SELECT * FROM (\n)\n/* Clausula WHERE */\n");
    EXPECT_EQ(sql.IndexOf(")"), 1);
    // Three Adds, one Insert and one Delete notify once each.
    EXPECT_EQ(changes, 5);
    EXPECT_THROW(sql.Delete(7), vazod::core::Exception);
    sql.SetText("");
    EXPECT_EQ(sql.Count(), 0);
    EXPECT_EQ(sql.Text(), "");
}

} // namespace
