// A connection's own transactions and locks on both engines: a second connection
// cannot take the lock the first holds until it ends, a commit keeps what it wrote
// and a rollback drops it, a PostgreSQL transaction that a failed statement aborted
// does not pass for committed, and the SQLSTATE of the failures callers tell apart.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "PgTestDatabase.h"
#include "TempDir.h"
#include "dbe/Connection.h"
#include "dbe/Engine.h"
#include "dbe/Error.h"

namespace vazod::dbe {
namespace {

enum class Target { Sqlite, Postgresql };

void PrintTo(Target t, std::ostream *os) {
    *os << (t == Target::Sqlite ? "SQLite" : "PostgreSQL");
}

constexpr std::int32_t kSpace = 77;

class Transactions : public ::testing::TestWithParam<Target> {
  protected:
    void SetUp() override {
        if (GetParam() == Target::Postgresql) {
            if (testing::PgServerUrl().empty()) GTEST_SKIP() << testing::kNoPgServer;
            server_ = std::make_unique<testing::PgTestDatabase>();
            url_ = server_->Url();
        } else {
            // Empty files are empty databases: the schemas a stand-in attaches.
            for (const char *schema : {"vazod", "zovir_ari", "zarav_oza", "rivav_udo", "ruzuz_aze"})
                std::ofstream(dir_.path() / (std::string(schema) + ".db"));
            url_ = "sqlite:" + dir_.path().string();
        }
        a_ = Engine::Instance().Connect(url_);
        b_ = Engine::Instance().Connect(url_);
        if (GetParam() == Target::Postgresql) A().ExecuteNative("CREATE SCHEMA vazod");
        A().Execute("CREATE TABLE vazod.t (x INTEGER)");
    }
    void TearDown() override {
        for (Handle *h : {a_, b_})
            if (h) Engine::Instance().Disconnect(h);
    }
    Connection &A() { return *a_->connection; }
    Connection &B() { return *b_->connection; }

    // True when `c` took the lock `key` (and holds it in a transaction of its own).
    static bool Took(Connection &c, std::int32_t key) {
        if (c.TryBeginWrite("vazod.t") && c.TryLock(kSpace, key)) return true;
        c.Rollback();
        return false;
    }
    std::string Count(Connection &c) {
        auto cursor = c.Prepare("SELECT COUNT(*) FROM vazod.t");
        cursor->Execute();
        EXPECT_TRUE(cursor->Next());
        return std::string(cursor->TextAt(0));
    }

    test::TempDir dir_;
    std::unique_ptr<testing::PgTestDatabase> server_;
    std::string url_;
    Handle *a_ = nullptr, *b_ = nullptr;
};

TEST_P(Transactions, ALockHeldByOneConnectionIsRefusedToAnotherUntilItsTransactionEnds) {
    ASSERT_TRUE(Took(A(), 1));
    EXPECT_TRUE(A().InTransaction());
    EXPECT_FALSE(Took(B(), 1));
    EXPECT_FALSE(B().InTransaction()) << "a refused lock leaves no transaction behind";
    A().Commit();
    EXPECT_TRUE(Took(B(), 1));
    EXPECT_FALSE(Took(A(), 1));
    B().Rollback();
    EXPECT_TRUE(Took(A(), 1));
    A().Rollback();
}

TEST_P(Transactions, ACommitKeepsWhatItWroteAndARollbackDropsIt) {
    ASSERT_TRUE(Took(A(), 2));
    A().Execute("INSERT INTO vazod.t (x) VALUES (1)");
    EXPECT_EQ(Count(B()), "0") << "not seen before the commit";
    A().Commit();
    EXPECT_EQ(Count(B()), "1");
    ASSERT_TRUE(Took(A(), 2));
    A().Execute("INSERT INTO vazod.t (x) VALUES (2)");
    A().Rollback();
    EXPECT_FALSE(A().InTransaction());
    EXPECT_EQ(Count(A()), "1");
}

// A reader of another file (a window's list half read, the host's own query) never
// holds up the commit of a transaction that writes elsewhere.
TEST_P(Transactions, AReaderOfAnotherFileDoesNotHoldUpTheCommit) {
    if (GetParam() == Target::Postgresql) A().ExecuteNative("CREATE SCHEMA zovir_ari");
    A().Execute("CREATE TABLE zovir_ari.r (x INTEGER)");
    A().Execute("BEGIN INSERT INTO zovir_ari.r (x) VALUES (1); INSERT INTO zovir_ari.r (x) "
                "VALUES (2); END;");
    auto reading = B().Prepare("SELECT x FROM zovir_ari.r");
    reading->Execute();
    ASSERT_TRUE(reading->Next()); // and left there, unfinished
    ASSERT_TRUE(Took(A(), 3));
    A().Execute("INSERT INTO vazod.t (x) VALUES (3)");
    EXPECT_NO_THROW(A().Commit());
    EXPECT_TRUE(reading->Next());
}

TEST_P(Transactions, TheFailuresCallersTellApartCarryTheirSqlState) {
    try {
        A().Execute("SELECT x FROM vazod.no_such_table");
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.SqlState(), sqlstate::kUndefinedTable) << e.what();
    }
}

TEST(PostgresqlTransactions, ACommitAfterAFailedStatementRaisesAndKeepsNothing) {
    if (testing::PgServerUrl().empty()) GTEST_SKIP() << testing::kNoPgServer;
    testing::PgTestDatabase server;
    Handle *h = Engine::Instance().Connect(server.Url());
    Connection &c = *h->connection;
    c.ExecuteNative("CREATE TABLE t (x integer)");
    ASSERT_TRUE(c.TryBeginWrite("public.t"));
    c.ExecuteNative("INSERT INTO t VALUES (1)");
    EXPECT_THROW(c.ExecuteNative("SELECT 1/0"), Error);
    EXPECT_THROW(c.Commit(), Error) << "the server ended it as a rollback";
    auto cursor = c.Prepare("SELECT COUNT(*) FROM t");
    cursor->Execute();
    ASSERT_TRUE(cursor->Next());
    EXPECT_EQ(std::string(cursor->TextAt(0)), "0");
    Engine::Instance().Disconnect(h);
}

TEST(PostgresqlTransactions, AServerCursorARollbackDroppedIsNotClosedAgain) {
    if (testing::PgServerUrl().empty()) GTEST_SKIP() << testing::kNoPgServer;
    testing::PgTestDatabase server;
    Handle *h = Engine::Instance().Connect(server.Url());
    Connection &c = *h->connection;
    ASSERT_TRUE(c.TryBeginWrite("public.t"));
    {
        auto rows = c.Prepare("SELECT 1 FROM DUAL"); // read through a server cursor
        rows->Execute();
        EXPECT_TRUE(rows->Next());
        c.Rollback();
    } // its close would fail, and so would the next statement
    auto cursor = c.Prepare("SELECT 2 FROM DUAL");
    EXPECT_NO_THROW(cursor->Execute());
    Engine::Instance().Disconnect(h);
}

INSTANTIATE_TEST_SUITE_P(, Transactions, ::testing::Values(Target::Sqlite, Target::Postgresql));

} // namespace
} // namespace vazod::dbe
