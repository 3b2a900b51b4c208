// VAZOD.CLAUSULA_IN and VAZOD.VAZOD_SESSION: private to each connection, text
// written into their number and date columns converted as Oracle would.

#include <gtest/gtest.h>

#include "HostDbTestSupport.h"
#include "core/DateTime.h"
#include "routines/StandInConnection.h"

namespace vazod::hostdb::test {
namespace {

// Checks the two private tables in SQLite's temp schema. Each test gets its connections from Open,
// which registers the routines and then creates the tables, and it writes with plain INSERTs. The
// tests read back storage types as well as values, because the point is what the columns make of
// text. A text that cannot be converted must fail its INSERT with Oracle's error.
SqliteConnection Open() {
    SqliteConnection db = OpenMemory();
    RegisterRoutines(db.get());
    CreatePrivateTables(db.get());
    CreatePrivateTables(db.get()); // a second call changes nothing
    return db;
}

TEST(PrivateTables, RowsAreSeenOnlyByTheirConnection) {
    SqliteConnection a = Open(), b = Open();
    Exec(a.get(), "INSERT INTO temp.clausula_in (CHAVE, NUMERO) VALUES (9, 3), (9, 7)");
    Exec(a.get(), "INSERT INTO temp.vazod_session (name, c_value, n_value) VALUES "
                  "('*BDE*LANGUAGE', '3', '5')");
    EXPECT_EQ(Number(a.get(), "SELECT count(*) FROM temp.clausula_in WHERE CHAVE = 9"), 2);
    // No CHAVE filter here: a leaked row would show whatever its key.
    EXPECT_EQ(Number(b.get(), "SELECT count(*) FROM temp.clausula_in"), 0);
    EXPECT_EQ(Number(b.get(), "SELECT count(*) FROM temp.vazod_session"), 0);
    // Written as the text '5', stored as an integer.
    EXPECT_EQ(Text(a.get(), "SELECT typeof(n_value) FROM temp.vazod_session").value_or(""),
              "integer");
}

TEST(PrivateTables, TextIsConvertedIntoNumbersAndDates) {
    SqliteConnection db = Open();
    Exec(db.get(), "INSERT INTO clausula_in (CHAVE, NUMERO) VALUES (1, '5102')");
    EXPECT_EQ(
        Text(db.get(), "SELECT typeof(NUMERO) || ':' || NUMERO FROM clausula_in").value_or(""),
        "integer:5102");
    // The comma is read as the decimal separator.
    Exec(db.get(), "INSERT INTO clausula_in (CHAVE, NUMERO) VALUES (3, '1,5')");
    EXPECT_EQ(Number(db.get(), "SELECT NUMERO FROM clausula_in WHERE CHAVE = 3"), 1.5);
    // The first character is the letter O, not a zero.
    EXPECT_EQ(ErrorOf(db.get(), "INSERT INTO clausula_in (CHAVE, NUMERO) VALUES (4, 'O102')"),
              "ORA-01722: invalid number");
    EXPECT_EQ(Number(db.get(), "SELECT count(*) FROM clausula_in WHERE CHAVE = 4"), 0);

    // Dates are kept as day numbers with the time as the fraction. A value that is already a
    // number goes in unchanged.
    Exec(db.get(), "INSERT INTO clausula_in (CHAVE, DATA) VALUES (5, '01/11/2011'), "
                   "(5, '30/11/2011 13:45:30'), (5, 40848.5)");
    EXPECT_EQ(Number(db.get(), "SELECT sum(DATA) FROM clausula_in WHERE CHAVE = 5"),
              core::EncodeDate(2011, 11, 1) + core::EncodeDate(2011, 11, 30) +
                  core::EncodeTime(13, 45, 30, 0) + 40848.5);
    // An impossible day, short parts, wrong separators, an hour past 23 and a word all end in the
    // same error.
    for (const char *bad : {"31/02/2011", "1/11/11", "01-11-2011", "01/11/2011 25:00", "hoje"}) {
        EXPECT_EQ(
            ErrorOf(db.get(),
                    std::string("INSERT INTO clausula_in (CHAVE, DATA) VALUES (8, '") + bad + "')"),
            "ORA-01858: a non-numeric character was found where a numeric was expected")
            << bad;
    }
    // As a number the text would lose its leading zero.
    Exec(db.get(), "INSERT INTO clausula_in (CHAVE, CARACTER) VALUES (6, '0123')");
    EXPECT_EQ(Text(db.get(), "SELECT CARACTER FROM clausula_in WHERE CHAVE = 6").value_or(""),
              "0123");
}

} // namespace
} // namespace vazod::hostdb::test
