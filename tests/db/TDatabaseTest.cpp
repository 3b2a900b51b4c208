/*
 * Covers how a database is found by alias, how it connects and how it treats a connection handed
 * to it. A query knows only the alias: opening it finds the database of that name and connects it
 * on first use, from VAZOD_DATABASE_URL if set, otherwise from the SERVER NAME parameter, and then
 * AfterConnect runs. A handle taken with AdoptHandle skips that handler and still belongs to
 * whoever opened it. The variable is shared by the whole process, so tests that depend on it set
 * or clear it first.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "DbFixture.h"
#include "core/Exceptions.h"

using namespace vazod;
using namespace vazod::db;
using vazod::db::testing::DbFixture;

namespace {

// Opens a query that names nothing but an alias, so calling this is what makes the database
// connect. The result is the constant 1, whatever DEFAULT COMPANY says.
std::string CompanyOf(const char *alias) {
    TQuery q;
    q.DatabaseName = alias;
    q.SQL.Add("select 1 EMPRESA from dual");
    q.Open();
    return q.FieldByName("empresa").AsString();
}

TEST(TDatabase, FoundByAliasWithoutRegardToCase) {
    TDatabase db;
    db.SetDatabaseName("Data_Base");
    EXPECT_EQ(TDatabase::Find("DATA_BASE"), &db);
    EXPECT_EQ(TDatabase::Find("data_base"), &db);
    EXPECT_EQ(TDatabase::Find("outra"), nullptr);
    try {
        // Find answers nullptr for an unknown alias; ForAlias throws, quoting the name as it was
        // asked for.
        TDatabase::ForAlias("outra");
        FAIL();
    } catch (const core::EDatabaseError &e) {
        EXPECT_STREQ(e.what(), "Unknown database: outra");
    }
}

TEST(TDatabase, ConnectsByItselfOnceAndRunsAfterConnectOnce) {
    ::unsetenv("VAZOD_DATABASE_URL");
    TDatabase db;
    db.SetDatabaseName("Data_Base");
    // Values takes the first of the repeated lines, so the handler reads 7 and not 9.
    db.Params.SetText("SERVER NAME=sqlite::memory:\nDEFAULT COMPANY=7\nDEFAULT COMPANY=9\n");
    int runs = 0;
    std::string company;
    db.AfterConnect = [&](TDatabase &d) {
        ++runs;
        company = d.Params.Values("default company");
        EXPECT_EQ(CompanyOf("Data_Base"), "1"); // queries of the handler find it connected
    };
    EXPECT_FALSE(db.Connected());
    EXPECT_EQ(CompanyOf("data_base"), "1");
    EXPECT_EQ(CompanyOf("DATA_BASE"), "1");
    EXPECT_TRUE(db.Connected());
    // Three queries ran, one of them inside the handler, and still the handler ran once.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(company, "7");
}

TEST(TDatabase, AfterConnectFailureReachesTheCallerAndIsNotRepeated) {
    ::unsetenv("VAZOD_DATABASE_URL");
    TDatabase db;
    db.SetDatabaseName("Data_Base");
    db.Params.Add("SERVER NAME=sqlite::memory:");
    int runs = 0;
    db.AfterConnect = [&](TDatabase &) {
        ++runs;
        throw core::EDatabaseError("ORA-01924: role not granted");
    };
    EXPECT_THROW(CompanyOf("Data_Base"), core::EDatabaseError);
    // The connection outlives the failed handler, so the next query works and the handler is not
    // tried again.
    EXPECT_TRUE(db.Connected());
    EXPECT_EQ(CompanyOf("Data_Base"), "1");
    EXPECT_EQ(runs, 1);
}

TEST(TDatabase, EnvironmentUrlWinsOverTheParameter) {
    ::setenv("VAZOD_DATABASE_URL", "sqlite::memory:", 1);
    TDatabase db;
    db.SetDatabaseName("Data_Base");
    db.Params.Add("SERVER NAME=sqlite:/nao/existe");
    EXPECT_EQ(CompanyOf("Data_Base"), "1");
    ::unsetenv("VAZOD_DATABASE_URL");
    TDatabase none;
    none.SetDatabaseName("Sem_Url");
    // With neither the variable nor SERVER NAME there is nothing to connect to.
    EXPECT_THROW(CompanyOf("Sem_Url"), core::EDatabaseError);
}

TEST(TDatabase, AHandleOfAnotherSessionIsRefused) {
    vazod_dbe_conn *other = dbe::Engine::Instance().Connect("sqlite::memory:", "Outra");
    TDatabase db;
    db.SetDatabaseName("Data_Base");
    try {
        db.AdoptHandle(other);
        FAIL();
    } catch (const core::EDatabaseError &e) {
        EXPECT_STREQ(e.what(), "Database handle owned by a different session");
    }
    EXPECT_FALSE(db.Connected());
    // The refused handle was not taken over, so the code that opened it still has to disconnect
    // it.
    dbe::Engine::Instance().Disconnect(other);
}

class AdoptedDatabase : public DbFixture {};

TEST_F(AdoptedDatabase, AdoptingRunsNothingAndReleasingNeverCloses) {
    int runs = 0;
    database.AfterConnect = [&](TDatabase &) { ++runs; };
    database.AdoptHandle(host); // again, as DBSync does
    EXPECT_EQ(CompanyOf("Data_Base"), "1");
    EXPECT_EQ(runs, 0);
    database.ReleaseHandle();
    EXPECT_FALSE(database.Connected());
    EXPECT_TRUE(host->connection->IsOpen());
    database.AdoptHandle(host);
    database.Close(); // an adopted handle is only dropped
    EXPECT_TRUE(host->connection->IsOpen());
}

TEST_F(AdoptedDatabase, CloseDataSetsClosesEveryOpenQuery) {
    TQuery a, b;
    Lines(a, {"select 1 from dual"});
    Lines(b, {"select 2 from dual"});
    a.Open();
    b.Open();
    EXPECT_EQ(database.DataSetCount(), 2);
    database.CloseDataSets();
    EXPECT_FALSE(a.Active());
    EXPECT_FALSE(b.Active());
    // Only open queries are counted: a and b are still alive here.
    EXPECT_EQ(database.DataSetCount(), 0);
}

TEST_F(AdoptedDatabase, QueriesFollowANewHandle) {
    TQuery q;
    Lines(q, {"select count(*) from vazod.vazod_session"});
    Native("insert into temp.vazod_session (name) values ('a')");
    q.Open();
    EXPECT_EQ(q.Fields[0].AsInteger(), 1);
    vazod_dbe_conn *second = dbe::Engine::Instance().Connect("sqlite::memory:");
    database.AdoptHandle(second);
    // Taking another handle closes the queries open on the old one. The second in-memory database
    // is separate, so the reopened query counts 0 rows instead of 1.
    EXPECT_FALSE(q.Active());
    q.Open();
    EXPECT_EQ(q.Fields[0].AsInteger(), 0);
    // Close only drops the adopted handle. It comes before Disconnect so that the database does
    // not hold on to a handle that is gone.
    database.Close();
    dbe::Engine::Instance().Disconnect(second);
}

} // namespace
