// A long result read ahead on a thread of its own (db/RowPrefetch.h) past its first
// few hundred records: every record in order, stepping back within the window, the
// connection's other statements running meanwhile, a failure raised where the rows
// stop, and a dataset closed or opened again while rows are being read.

#include <gtest/gtest.h>

#include <string>

#include "core/Exceptions.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "dbe/Engine.h"

using namespace vazod;
using namespace vazod::db;

namespace {

constexpr int kRows = 5000;

class RowPrefetchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host_ = dbe::Engine::Instance().Connect("sqlite::memory:");
        database_.SetDatabaseName("Data_Base");
        database_.AdoptHandle(host_);
        host_->connection->ExecuteNative(
            "CREATE TABLE zovir_ari.t (x INTEGER PRIMARY KEY, y TEXT);"
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < " +
            std::to_string(kRows) + ") INSERT INTO zovir_ari.t SELECT x, 'row ' || x FROM n");
        query_.DatabaseName = lookup_.DatabaseName = "Data_Base";
        lookup_.SQL.Add("SELECT y FROM zovir_ari.t WHERE x = :x");
    }
    void TearDown() override {
        query_.Close();
        lookup_.Close();
        database_.Close();
        dbe::Engine::Instance().Disconnect(host_);
    }

    vazod_dbe_conn *host_ = nullptr;
    TDatabase database_;
    TQuery query_, lookup_;
};

TEST_F(RowPrefetchTest, EveryRecordInOrderWithTheConnectionsOtherStatementsMeanwhile) {
    query_.SQL.Add("SELECT x, y FROM zovir_ari.t ORDER BY x DESC");
    query_.Open();
    int expected = kRows;
    for (; !query_.Eof(); query_.Next(), --expected) {
        ASSERT_EQ(query_.FieldByName("x").AsInteger(), expected);
        ASSERT_EQ(query_.FieldByName("y").AsString(), "row " + std::to_string(expected));
        if (expected % 97 == 0) { // another statement on the connection, as a lookup runs
            lookup_.Close();
            lookup_.ParamByName("x").SetAsInteger(expected);
            lookup_.Open();
            ASSERT_EQ(lookup_.FieldByName("y").AsString(), "row " + std::to_string(expected));
        }
        if (expected % 1000 == 0 && expected < kRows) { // back one, as at a group footer
            query_.Prior();
            ASSERT_EQ(query_.FieldByName("x").AsInteger(), expected + 1);
            query_.Next();
        }
    }
    EXPECT_EQ(expected, 0);
    EXPECT_EQ(query_.RecordCount(), kRows);
}

TEST_F(RowPrefetchTest, AFailureIsRaisedWhereTheRowsStop) {
    query_.SQL.Add("SELECT x, TO_NUMBER(CASE WHEN x = 3000 THEN 'abc' ELSE '1' END) n");
    query_.SQL.Add("  FROM zovir_ari.t ORDER BY x");
    query_.Open();
    int read = 0;
    try {
        for (; !query_.Eof(); query_.Next())
            ++read;
        FAIL() << "no failure";
    } catch (const core::EDatabaseError &) {
    }
    EXPECT_EQ(read, 2999) << "every row before the one that failed";
}

TEST_F(RowPrefetchTest, ClosedOrOpenedAgainWhileRowsAreReadAhead) {
    query_.SQL.Add("SELECT x FROM zovir_ari.t ORDER BY x");
    for (int round = 0; round < 3; ++round) {
        query_.Open();
        for (int i = 0; i < 700; ++i)
            query_.Next();
        EXPECT_EQ(query_.FieldByName("x").AsInteger(), 701);
        if (round == 1) {
            query_.First(); // before the window: the statement runs again
            EXPECT_EQ(query_.FieldByName("x").AsInteger(), 1);
        }
        query_.Close();
    }
    query_.Open();
    query_.Last();
    EXPECT_EQ(query_.FieldByName("x").AsInteger(), kRows);
}

} // namespace
