// The compat functions called directly (SQLite text), as the translator emits them.

#include <gtest/gtest.h>

#include "MemoryConnection.h"
#include "core/DateTime.h"

using namespace vazod::dbe;
using vazod::dbe::testing::MemoryConnection;

namespace {

// The result is compared as text. Eval writes "<NULL>" for NULL and "<ERROR ...>" for a failure,
// so neither can be taken for an empty string.
struct Case {
    const char *expression;
    const char *expected;
};

// Evaluates SQLite expressions on the native connection (no translation).
std::string Eval(sqlite3 *db, const std::string &expr) {
    sqlite3_stmt *stmt = nullptr;
    // The text goes straight after SELECT, so a caller may add a FROM clause, as the aggregate
    // tests do.
    const std::string sql = "SELECT " + expr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        return std::string("<ERROR ") + sqlite3_errmsg(db) + ">";
    std::string out;
    // Only the first column of the first row is read. An error raised inside a function usually
    // shows up here and not at prepare, hence the second error branch.
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        out = sqlite3_column_type(stmt, 0) == SQLITE_NULL
                  ? "<NULL>"
                  : reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
    else
        out = std::string("<ERROR ") + sqlite3_errmsg(db) + ">";
    // Finalizing frees the column text, so the result must already have been copied into out.
    sqlite3_finalize(stmt);
    return out;
}

class CompatFunctions : public ::testing::Test {
  protected:
    void Expect(std::initializer_list<Case> cases) {
        for (const Case &c : cases)
            EXPECT_EQ(Eval(db.native(), c.expression), c.expected) << c.expression;
    }
    MemoryConnection db;
};

// An empty string counts as NULL here, so two of them give NULL. Numbers are written the Oracle
// way: 12.0 loses its fraction and 0.5 becomes ",5", with the decimal comma and no leading zero.
TEST_F(CompatFunctions, ConcatSkipsNullAndGivesNullForNothing) {
    Expect({
        {"ora_concat(NULL, 'a')", "a"},
        {"ora_concat('a', NULL, 'b')", "ab"},
        {"ora_concat(NULL, NULL)", "<NULL>"},
        {"ora_concat('', '')", "<NULL>"},
        {"ora_concat('n: ', 12)", "n: 12"},
        {"ora_concat('n: ', 12.0)", "n: 12"},
        {"ora_concat('n: ', 0.5)", "n: ,5"},
        {"ora_concat('R$', -1.25)", "R$-1,25"},
    });
}

// SQLite's own upper and lower change only ASCII letters by default. The pair ÿ and Ÿ matters
// because the capital lies outside Latin-1, so adding a fixed offset to the code would not find
// it.
TEST_F(CompatFunctions, UpperAndLowerChangeAccentedLetters) {
    Expect({
        {"ora_upper('ação é çÇ ü ñ')", "AÇÃO É ÇÇ Ü Ñ"},
        {"ora_lower('AÇÃO ÉÍÓÚ ÂÊÔ')", "ação éíóú âêô"},
        {"ora_upper('ÿ ā ł')", "Ÿ Ā Ł"},
        {"ora_upper(NULL)", "<NULL>"},
        {"ora_upper(12)", "12"},
    });
}

// These cases use the plain LIKE operator, which by default ignores ASCII case in SQLite, so the
// connection must have replaced that behaviour. 'ção' is three characters but five bytes in UTF-8:
// one underscore has to cover the whole ç, and two underscores would need a fourth character.
TEST_F(CompatFunctions, LikeIsCaseSensitiveAndCountsCharacters) {
    Expect({
        {"'a' LIKE 'A'", "0"},
        {"'abc' LIKE 'a%'", "1"},
        {"'*BDE*LANGUAGE' LIKE '*BDE*%'", "1"},
        {"'X*BDE*Y' LIKE '*BDE*%'", "0"},
        {"'ção' LIKE '_ão'", "1"},
        {"'ção' LIKE '__ão'", "0"},
        {"'10%' LIKE '10\\%' ESCAPE '\\'", "1"},
        {"'100' LIKE '10\\%' ESCAPE '\\'", "0"},
        {"NULL LIKE '%'", "<NULL>"},
        {"'abc' NOT LIKE 'b%'", "1"},
    });
}

// Positions start at 1, a start of 0 is read as 1, and a negative start counts from the end.
// ora_lob_substr takes the length before the position, so (2, 3) gives two characters from the
// third, "cd", where ora_substr gives "bcd". The fourth argument of ora_instr picks the
// occurrence: the second 'c' of 'abcabc' is at 6.
TEST_F(CompatFunctions, SubstrAndFriendsCountCharactersAndEmptyIsNull) {
    Expect({
        {"ora_substr('abcdef', 2, 3)", "bcd"},
        {"ora_substr('abcdef', 0, 2)", "ab"},
        {"ora_substr('abcdef', -2)", "ef"},
        {"ora_substr('abc', 4)", "<NULL>"},
        {"ora_substr('abc', 1, 0)", "<NULL>"},
        {"ora_substr(12345, 2, 2)", "23"},
        {"ora_lob_substr('abcdef', 2, 3)", "cd"},
        {"ora_trim('   ')", "<NULL>"},
        {"ora_trim('  a b  ')", "a b"},
        {"ora_ltrim('xxa', 'x')", "a"},
        {"ora_instr('abcabc', 'c')", "3"},
        {"ora_instr('abcabc', 'c', 1, 2)", "6"},
        {"ora_instr('abc', 'z')", "0"},
        {"ora_lpad('7', 3, '0')", "007"},
        {"ora_rpad('ab', 4)", "ab  "},
        {"ora_replace('a.b.c', '.')", "abc"},
        {"ora_replace('a.b', '.', '-')", "a-b"},
    });
}

// Both '12,5' and '1.5' are read as numbers while the comma is the decimal sign. With a mask, a
// positive number keeps a blank in the place of its sign, so '09' turns 1 into " 01".
TEST_F(CompatFunctions, NumbersConvertWithTheNlsDecimalComma) {
    Expect({
        {"ora_to_number('12,5')", "12.5"},
        {"ora_to_number(' -3 ')", "-3"},
        {"ora_to_number('1.5')", "1.5"},
        {"ora_to_number('')", "<NULL>"},
        {"ora_to_number('12x')", "<ERROR ORA-01722: invalid number>"},
        {"ora_to_char(0.5)", ",5"},
        {"ora_to_char(1234)", "1234"},
        {"ora_to_char(1, '09')", " 01"},
        {"ora_to_char(12, '09')", " 12"},
        {"ora_to_char('abc')", "abc"},
        {"ora_mod(7, 3)", "1"},
        {"ora_mod(7, 0)", "7"},
    });
    // The first character of the setting is the decimal sign. Changing it must affect explicit
    // conversion and the implicit one in ora_concat alike, so it comes after the cases that expect
    // a comma.
    db.Native("SELECT ora_nls_set('NLS_NUMERIC_CHARACTERS', '.,')");
    Expect({{"ora_to_char(0.5)", ".5"}, {"ora_concat(1.5, 'x')", "1.5x"}});
}

TEST_F(CompatFunctions, TruncOfNumbersAndDates) {
    const double d = vazod::core::EncodeDate(2011, 11, 17) + 0.75; // 17/11/2011 18:00
    // The cast to an integer matters: std::to_string of a double would add ".000000", while
    // ora_trunc gives a whole number without a fraction.
    const std::string day =
        std::to_string(static_cast<long long>(vazod::core::EncodeDate(2011, 11, 17)));
    const std::string month =
        std::to_string(static_cast<long long>(vazod::core::EncodeDate(2011, 11, 1)));
    const std::string year =
        std::to_string(static_cast<long long>(vazod::core::EncodeDate(2011, 1, 1)));
    const std::string v = std::to_string(d);
    // Truncation goes toward zero, so -2.7 gives -2, and a negative digit count clears places left
    // of the point. The 1.15 case guards against binary rounding: 1.15 * 100 is slightly below 115
    // in a double, so a plain multiply and cut would give 1.14.
    Expect({
        {"ora_trunc(5102.9)", "5102"},
        {"ora_trunc(-2.7)", "-2"},
        {"ora_trunc(1.159, 2)", "1.15"},
        {"ora_trunc(1.15, 2)", "1.15"},
        {"ora_trunc(1234, -2)", "1200"},
        {"ora_trunc(NULL)", "<NULL>"},
    });
    EXPECT_EQ(Eval(db.native(), "ora_trunc(" + v + ")"), day);
    EXPECT_EQ(Eval(db.native(), "ora_trunc(" + v + ", 'MM')"), month);
    EXPECT_EQ(Eval(db.native(), "ora_trunc(" + v + ", 'YYYY')"), year);
    EXPECT_EQ(Eval(db.native(), "ora_to_char(" + v + ", 'DD/MM/YYYY HH24:MI')"),
              "17/11/2011 18:00");
}

TEST_F(CompatFunctions, TextBecomesADateUnderTheNlsFormat) {
    const auto date = [](int y, int m, int d) {
        return std::to_string(vazod::core::EncodeDate(y, m, d));
    };
    // Both sides go through std::stod because the two texts may write the same number with
    // different decimals.
    EXPECT_EQ(std::stod(Eval(db.native(), "ora_to_date('01/11/2011')")),
              std::stod(date(2011, 11, 1)));
    EXPECT_NEAR(std::stod(Eval(db.native(), "ora_to_date('01/11/2011 12:00:00')")),
                std::stod(date(2011, 11, 1)) + 0.5, 1e-9);
    EXPECT_EQ(std::stod(Eval(db.native(), "ora_to_date('2011-11-01', 'YYYY-MM-DD')")),
              std::stod(date(2011, 11, 1)));
    // A number is taken as a date already and passes through unchanged.
    EXPECT_EQ(Eval(db.native(), "ora_to_date(40848)"), "40848");
    // rfind from position 0 can only match at the start, so this is a prefix test that ignores the
    // rest of the message.
    EXPECT_EQ(Eval(db.native(), "ora_to_date('31/02/2011')").rfind("<ERROR ORA-01861", 0), 0u);
}

TEST_F(CompatFunctions, SysdateIsNowInDays) {
    const double before = vazod::core::Now();
    const double value = std::stod(Eval(db.native(), "ora_sysdate()"));
    // Dates are counted in days, so the tolerance is two seconds divided by the 86400 seconds of a
    // day.
    EXPECT_NEAR(value, before, 2.0 / 86400);
}

TEST_F(CompatFunctions, WmConcatJoinsSortedNonNullValues) {
    db.Native("CREATE TABLE vazod.w (g, x)");
    db.Native("INSERT INTO vazod.w VALUES (1, 12), (1, 3), (1, NULL), (1, 7.0), (2, 'b'), (2, "
              "'a'), (3, NULL)");
    // Values sort as numbers: as text, 12 would come before 3. Group 3 holds only NULL and so
    // gives NULL, which the outer group_concat skips, leaving no trailing bar.
    EXPECT_EQ(Eval(db.native(), "group_concat(v, '|') FROM (SELECT ora_wm_concat(x) v FROM vazod.w "
                                "GROUP BY g ORDER BY g)"),
              "3,7,12|a,b");
    EXPECT_EQ(Eval(db.native(), "ora_wm_concat(x) FROM vazod.w WHERE g = 3"), "<NULL>");
    EXPECT_EQ(Eval(db.native(), "ora_wm_concat(DISTINCT x) FROM vazod.w WHERE g = 1"), "3,7,12");
}

} // namespace
