// The detail runs made ahead on PostgreSQL, on readers beside the connection (other
// backends than the one that runs its main statement): each run gets its own rows,
// the readers have the session's settings, and a table the connection's transaction
// changed is read on the connection itself, which sees the change. Skips, saying so,
// when no server is reachable.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PgTestDatabase.h"
#include "dbe/Connection.h"
#include "dbe/Engine.h"

namespace vazod::dbe {
namespace {

class PgReadersAhead : public ::testing::Test {
  protected:
    void SetUp() override {
        if (testing::PgServerUrl().empty()) GTEST_SKIP() << testing::kNoPgServer;
        server_ = std::make_unique<testing::PgTestDatabase>();
        handle_ = Engine::Instance().Connect(server_->Url());
        // Two lines per document: its sum is eleven times its number.
        C().ExecuteNative("CREATE TABLE linha (doc integer, valor integer); "
                          "INSERT INTO linha SELECT d, d FROM generate_series(1, 300) d; "
                          "INSERT INTO linha SELECT d, 10 * d FROM generate_series(1, 300) d");
    }
    void TearDown() override {
        if (handle_) Engine::Instance().Disconnect(handle_);
    }
    Connection &C() { return *handle_->connection; }

    // The first value of a run of `cursor` for document `d`.
    static std::string Run(Cursor &cursor, int d) {
        cursor.Bind("d", Value::Integer(d));
        cursor.Execute();
        if (!cursor.Next()) return "<none>";
        const std::string value(cursor.TextAt(0));
        return cursor.Next() ? "<more>" : value;
    }
    static std::vector<std::vector<Value>> Documents(int from, int to) {
        std::vector<std::vector<Value>> runs;
        for (int d = from; d <= to; ++d)
            runs.push_back({Value::Integer(d)});
        return runs;
    }
    // How many backends other than the connection's last ran a statement with `mark`.
    int OthersRan(const std::string &mark) {
        auto cursor = C().Prepare(
            "SELECT COUNT(*) FROM PG_STAT_ACTIVITY WHERE DATNAME = CURRENT_DATABASE() AND PID <> "
            "PG_BACKEND_PID() AND QUERY ILIKE '%" +
            mark + "%'");
        cursor->Execute();
        return cursor->Next() ? static_cast<int>(cursor->IntegerAt(0)) : -1;
    }

    std::unique_ptr<testing::PgTestDatabase> server_;
    Handle *handle_ = nullptr;
};

TEST_F(PgReadersAhead, RunsGoToOtherBackendsAndEachTakesItsOwnRows) {
    auto cursor = C().Prepare("SELECT SUM(VALOR) SOMA_AHEAD FROM LINHA WHERE DOC = :d");
    EXPECT_EQ(Run(*cursor, 1), "11");
    cursor->RunAhead(Documents(2, 250), true);
    for (int d = 2; d <= 250; ++d)
        ASSERT_EQ(Run(*cursor, d), std::to_string(11 * d)) << d;
    EXPECT_EQ(cursor->RunsTakenAhead(), 249u);
    EXPECT_GE(OthersRan("SOMA_AHEAD"), 2) << "shared out among the readers";
    EXPECT_EQ(Run(*cursor, 300), "3300") << "one not sent ahead runs on the connection";
}

TEST_F(PgReadersAhead, TheReadersHaveTheSessionsSettings) {
    C().ExecuteNative("SELECT set_config('vazod.empresa', '42', false)");
    auto cursor = C().Prepare(
        "SELECT CURRENT_SETTING('vazod.empresa') EMPRESA_AHEAD FROM LINHA WHERE DOC = :d AND "
        "VALOR = DOC");
    EXPECT_EQ(Run(*cursor, 1), "42");
    cursor->RunAhead(Documents(2, 100), true);
    for (int d = 2; d <= 100; ++d)
        ASSERT_EQ(Run(*cursor, d), "42") << d;
    EXPECT_GE(OthersRan("EMPRESA_AHEAD"), 1);
}

// A reader sees what is committed, not what the connection's transaction changed: a
// statement that reads a table the transaction changed runs ahead on the connection.
TEST_F(PgReadersAhead, ATableTheTransactionChangedIsReadOnTheConnection) {
    ASSERT_TRUE(C().TryBeginWrite("public.linha"));
    C().ExecuteNative("UPDATE linha SET valor = valor + 1000 WHERE doc = 50");
    auto cursor = C().Prepare("SELECT SUM(VALOR) SOMA_CHANGED FROM LINHA WHERE DOC = :d");
    EXPECT_EQ(Run(*cursor, 1), "11");
    cursor->RunAhead(Documents(2, 100), true);
    for (int d = 2; d <= 100; ++d)
        ASSERT_EQ(Run(*cursor, d), std::to_string(11 * d + (d == 50 ? 2000 : 0))) << d;
    EXPECT_EQ(cursor->RunsTakenAhead(), 99u) << "still made ahead, on the connection";
    EXPECT_EQ(OthersRan("SOMA_CHANGED"), 0);
    C().Rollback();
}

} // namespace
} // namespace vazod::dbe
