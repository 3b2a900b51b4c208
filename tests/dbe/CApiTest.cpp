/*
 * Calls the C interface from C++ on in-memory SQLite connections and checks its return codes,
 * result text and last-error messages. The fixture opens one connection per test and closes it
 * afterwards, and Text runs a query on it and hands back the buffer. One test only runs the
 * routine written in C and expects zero failures from it. The connect tests do without the
 * fixture, because they need connections that fail to open or that wrap a handle opened elsewhere.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>
#include <string>

#include "vazod/dbe.h"

extern "C" int vazod_dbe_test_from_c(void);

namespace {

class CApi : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(vazod_dbe_connect("sqlite::memory:", &c), VAZOD_DBE_OK); }
    void TearDown() override { vazod_dbe_disconnect(c); }
    // The buffer is returned whatever the code was, so callers can check that a NULL and a missing
    // row both leave an empty string and differ only in expectedRc. Since buf starts
    // uninitialised, the call must write the terminator in those cases too.
    std::string Text(const char *sql, int expectedRc = VAZOD_DBE_OK) {
        char buf[64];
        EXPECT_EQ(vazod_dbe_query_text(c, sql, buf, sizeof buf), expectedRc)
            << vazod_dbe_last_error(c);
        return buf;
    }
    vazod_dbe_conn *c = nullptr;
};

TEST_F(CApi, WorksFromC) {
    EXPECT_EQ(vazod_dbe_test_from_c(), 0);
}

TEST_F(CApi, ExecRunsOracleTextAndBlocks) {
    ASSERT_EQ(vazod_dbe_exec(c, "create table zovir_ari.t (a NUMBER, b TEXT)"), VAZOD_DBE_OK);
    ASSERT_EQ(vazod_dbe_exec(c, "BEGIN insert into zovir_ari.t values (1, 'x'); insert into "
                                "zovir_ari.t values (2, ''); END;"),
              VAZOD_DBE_OK)
        << vazod_dbe_last_error(c);
    // The '' put into row 2 is stored as NULL, as Oracle does, so exactly one row counts.
    EXPECT_EQ(Text("select count(*) from zovir_ari.t where b is null"), "1");
    EXPECT_EQ(Text("select b || '!' from zovir_ari.t where a = 1"), "x!");
    EXPECT_EQ(Text("select b from zovir_ari.t where a = 2", VAZOD_DBE_NULL), "");
    EXPECT_EQ(Text("select b from zovir_ari.t where a = 3", VAZOD_DBE_NO_ROW), "");
}

TEST_F(CApi, ParametersAreBoundNeverSpliced) {
    const char *names[] = {"NAME", "value"};
    const char *values[] = {"*BDE*USER NAME", "o'brien'); drop table x; --"};
    // Names match without regard to case: "NAME" fills :name and "value" fills :Value. Reading
    // back the quote and the SQL text unchanged shows that the value never became part of the
    // statement.
    ASSERT_EQ(
        vazod_dbe_exec_params(
            c, "insert into vazod.vazod_session (name, c_value, n_value) values (:name, :Value, 1)",
            2, names, values),
        VAZOD_DBE_OK)
        << vazod_dbe_last_error(c);
    EXPECT_EQ(Text("select c_value from vazod.vazod_session"), values[1]);
    const char *unknown[] = {"nao_ha"};
    EXPECT_EQ(vazod_dbe_exec_params(c, "select 1 from dual", 1, unknown, values), VAZOD_DBE_ERROR);
    EXPECT_STREQ(vazod_dbe_last_error(c), "Parameter 'nao_ha' not found");
}

TEST_F(CApi, ErrorsCarryTheDatabaseMessageAndClearOnSuccess) {
    EXPECT_EQ(vazod_dbe_exec(c, "select * from zovir_ari.nao_existe"), VAZOD_DBE_ERROR);
    EXPECT_NE(std::string(vazod_dbe_last_error(c)).find("no such table: zovir_ari.nao_existe"),
              std::string::npos);
    EXPECT_EQ(vazod_dbe_exec(c, "select 1 from dual"), VAZOD_DBE_OK);
    EXPECT_STREQ(vazod_dbe_last_error(c), "");
}

TEST_F(CApi, LongTextIsCutAndSaid) {
    char buf[4];
    // Four bytes hold three characters and the terminator, so 'abcdef' comes back as "abc" with
    // its own code instead of an error.
    EXPECT_EQ(vazod_dbe_query_text(c, "select 'abcdef' from dual", buf, sizeof buf),
              VAZOD_DBE_TRUNCATED);
    EXPECT_STREQ(buf, "abc");
}

TEST(CApiConnect, BadUrlsFailWithAMessage) {
    vazod_dbe_conn *c = nullptr;
    EXPECT_EQ(vazod_dbe_connect("oracle://x", &c), VAZOD_DBE_ERROR);
    EXPECT_STREQ(vazod_dbe_last_error(c), "No database driver for the URL scheme 'oracle'");
    // A failed connect still gives an object that carries the message, so it must be disconnected
    // before c is reused.
    vazod_dbe_disconnect(c);
    EXPECT_EQ(vazod_dbe_connect("sqlite:/nao/existe", &c), VAZOD_DBE_ERROR);
    EXPECT_NE(std::string(vazod_dbe_last_error(c))
                  .find("Stand-in database file not found: /nao/existe/vazod.db"),
              std::string::npos);
    vazod_dbe_disconnect(c);
    EXPECT_EQ(vazod_dbe_exec(nullptr, "select 1 from dual"), VAZOD_DBE_ERROR);
    vazod_dbe_disconnect(nullptr);
}

TEST(CApiConnect, AdoptedNativeConnectionStaysOpen) {
    sqlite3 *native = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &native), SQLITE_OK);
    vazod_dbe_conn *c = nullptr;
    ASSERT_EQ(vazod_dbe_adopt_native("sqlite", native, &c), VAZOD_DBE_OK)
        << vazod_dbe_last_error(c);
    char buf[16];
    EXPECT_EQ(vazod_dbe_query_text(c, "select upper('ç') from dual", buf, sizeof buf),
              VAZOD_DBE_OK);
    EXPECT_STREQ(buf, "Ç");
    vazod_dbe_disconnect(c);
    // Still usable by its owner, with the private tables in place.
    EXPECT_EQ(
        sqlite3_exec(native, "select count(*) from temp.clausula_in", nullptr, nullptr, nullptr),
        SQLITE_OK);
    // SQLite refuses to close a connection that has unfinalized statements, so this result also
    // shows that the disconnect left none behind.
    EXPECT_EQ(sqlite3_close(native), SQLITE_OK);
}

} // namespace
