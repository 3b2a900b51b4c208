/*
 * Tests the engine that hands out database handles, from connecting or adopting through resolving
 * a handle for a session to running cursors and disconnecting. The engine is one instance shared
 * by the whole process, so handles are given back through a guard or an explicit Disconnect. A
 * handle leads to a shared Connection, which may outlive it as an object but is closed when the
 * handle is disconnected. The later tests work on that Connection directly, for statement reuse,
 * the rollback of blocks and attached database files.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "dbe/Engine.h"
#include "dbe/Error.h"

using namespace vazod::dbe;

namespace {

// Disconnects on every way out of the test, including a failed ASSERT, which returns early, and an
// exception.
struct HandleGuard {
    Handle *h;
    ~HandleGuard() { Engine::Instance().Disconnect(h); }
};

// Gives the first column of the first row, with markers that keep NULL and no row apart from empty
// text. The text is copied into a string because the cursor ends with this function.
std::string First(Connection &c, const std::string &sql) {
    auto cursor = c.Prepare(sql);
    cursor->Execute();
    if (!cursor->Next()) return "<NO ROW>";
    return cursor->KindAt(0) == Value::Kind::Null ? "<NULL>" : std::string(cursor->TextAt(0));
}

TEST(Engine, HandlesResolveOnlyInTheirOwnSession) {
    Engine &engine = Engine::Instance();
    HandleGuard host{engine.Connect("sqlite::memory:")};
    EXPECT_EQ(engine.Resolve(host.h, "Default"), host.h->connection);
    EXPECT_EQ(engine.Resolve(host.h, "default"), host.h->connection); // names ignore case
    try {
        engine.Resolve(host.h, "Outra");
        FAIL() << "a handle of another session was accepted";
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), "Database handle owned by a different session");
    }
    // The rule holds in both directions: this handle belongs to "Outra", so the default session
    // may not use it either.
    HandleGuard other{engine.Connect("sqlite::memory:", "Outra")};
    EXPECT_THROW(engine.Resolve(other.h, "Default"), Error);
    const auto sessions = engine.Sessions();
    EXPECT_NE(std::find(sessions.begin(), sessions.end(), "Outra"), sessions.end());
}

TEST(Engine, DeadOrForeignPointersAreNotHandles) {
    Engine &engine = Engine::Instance();
    Handle *h = engine.Connect("sqlite::memory:");
    engine.Disconnect(h);
    EXPECT_FALSE(engine.IsLive(h));
    try {
        engine.Resolve(h, "Default");
        FAIL();
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), "Invalid database handle");
    }
    // The address is valid but holds no Handle, so the engine must recognise its handles by
    // pointer value, without reading what the pointer leads to.
    int notAHandle = 0;
    EXPECT_THROW(engine.Resolve(reinterpret_cast<Handle *>(&notAHandle), "Default"), Error);
    engine.Disconnect(reinterpret_cast<Handle *>(&notAHandle)); // ignored
}

TEST(Engine, TwoUsersOfOneHandleShareTheConnectionAndItsUncommittedRows) {
    Engine &engine = Engine::Instance();
    HandleGuard host{engine.Connect("sqlite::memory:")};
    host.h->connection->Execute("BEGIN");
    host.h->connection->Execute(
        "insert into vazod.vazod_session (name, c_value, n_value) values ('*BDE*X', 'y', 1)");
    // A second connection to an in-memory database would see an empty one of its own. Finding the
    // uncommitted row therefore shows that Resolve gave back the very same connection.
    std::shared_ptr<Connection> plugin = engine.Resolve(host.h, "Default");
    EXPECT_EQ(First(*plugin, "select c_value from vazod.vazod_session where name like '*BDE*%'"),
              "y");
    host.h->connection->Execute("ROLLBACK");
}

TEST(Engine, AnAdoptedNativeConnectionIsNeverClosed) {
    sqlite3 *native = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &native), SQLITE_OK);
    Engine &engine = Engine::Instance();
    Handle *h = engine.Adopt("sqlite", native);
    EXPECT_FALSE(h->connection->OwnsNative());
    // The function answers on a connection opened by plain SQLite, so adopting must have
    // registered it there.
    EXPECT_EQ(First(*h->connection, "select ora_concat('a', NULL) from dual"), "a");
    engine.Disconnect(h);
    EXPECT_EQ(sqlite3_exec(native, "select 1", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_close(native), SQLITE_OK);
}

TEST(Engine, CursorsOutlivingTheirConnectionFailCleanly) {
    Engine &engine = Engine::Instance();
    Handle *h = engine.Connect("sqlite::memory:");
    auto cursor = h->connection->Prepare("select 1 from dual");
    // This reference keeps the Connection object alive, so what follows tests a closed connection
    // and not a destroyed one.
    std::shared_ptr<Connection> kept = h->connection;
    engine.Disconnect(h);
    EXPECT_FALSE(kept->IsOpen());
    try {
        cursor->Execute();
        FAIL();
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), "Database connection is closed");
    }
    EXPECT_THROW(kept->Prepare("select 1 from dual"), Error);
}

// A statement prepared again after its first cursor is gone is re-bound, not
// compiled again: it starts from its first row, with no value left from before.
TEST(Engine, StatementsOfTheSameTextAreReusedCleanly) {
    // The results must be the same with the statement cache on and off.
    for (const bool cache : {true, false}) {
        HandleGuard g{Engine::Instance().Connect("sqlite::memory:")};
        Connection &c = *g.h->connection;
        c.SetStatementCache(cache);
        c.Execute("CREATE TABLE t (n NUMBER)");
        c.Execute("INSERT INTO t VALUES (1)");
        c.Execute("INSERT INTO t VALUES (2)");
        // Selecting the parameter itself makes a value left from an earlier use visible in the
        // row.
        const std::string sql = "SELECT n, :v FROM t ORDER BY n";
        {
            auto first = c.Prepare(sql);
            first->Bind("v", Value::Integer(7));
            first->Execute();
            ASSERT_TRUE(first->Next()); // left in the middle of its rows
            EXPECT_EQ(first->IntegerAt(1), 7);
        }
        // Nothing is bound to :v here on purpose: column 1 must be NULL, not the 7 of the first
        // cursor, and the rows must start at 1 although that cursor stopped midway.
        auto again = c.Prepare(sql);
        auto second = c.Prepare(sql); // two at once: each its own statement
        again->Execute();
        second->Bind("v", Value::Integer(9));
        second->Execute();
        ASSERT_TRUE(again->Next());
        ASSERT_TRUE(second->Next());
        EXPECT_EQ(again->IntegerAt(0), 1) << "cache " << cache;
        EXPECT_EQ(again->KindAt(1), Value::Kind::Null) << "cache " << cache;
        EXPECT_EQ(second->IntegerAt(1), 9);
        ASSERT_TRUE(again->Next());
        EXPECT_EQ(again->IntegerAt(0), 2);
        EXPECT_FALSE(again->Next());
        again.reset();
        second.reset();
        c.Execute("ALTER TABLE t ADD COLUMN m NUMBER"); // the same text, other columns
        auto wider = c.Prepare("SELECT * FROM t");
        auto widest = c.Prepare("SELECT * FROM t");
        // Only one of the two cursors is released, so its statement, compiled for two columns, may
        // be kept while the other is still in use.
        wider.reset();
        c.Execute("ALTER TABLE t ADD COLUMN o NUMBER");
        // The count is read before executing. SQLite recompiles an outdated statement only when it
        // is stepped, so one reused without a check would still report 2 columns instead of 3.
        EXPECT_EQ(c.Prepare("SELECT * FROM t")->ColumnCount(), 3) << "cache " << cache;
        // Closing must also deal with widest, which is still alive here and has to fail with an
        // error when used afterwards.
        c.Close(); // the kept statements go with the connection
        EXPECT_THROW(widest->Execute(), Error);
    }
}

TEST(Engine, FailedBlockLeavesNothingHalfWritten) {
    Engine &engine = Engine::Instance();
    HandleGuard h{engine.Connect("sqlite::memory:")};
    Connection &c = *h.h->connection;
    c.Execute("create table vazod.t (a NUMBER NOT NULL)");
    EXPECT_THROW(
        c.Execute("BEGIN insert into vazod.t values (1); insert into vazod.t values (NULL); END;"),
        Error);
    // The first insert of the block succeeded before the NULL broke the second, so a count of 0
    // shows that it was undone.
    EXPECT_EQ(First(c, "select count(*) from vazod.t"), "0");
    // Inside the caller's transaction the block rolls back only itself.
    c.Execute("BEGIN TRANSACTION");
    c.Execute("insert into vazod.t values (7)");
    EXPECT_THROW(
        c.Execute("BEGIN insert into vazod.t values (1); insert into vazod.t values (NULL); END;"),
        Error);
    // The sum tells the outcomes apart: 8 would mean that the block's first row stayed, and NULL
    // that the caller's row was lost as well.
    EXPECT_EQ(First(c, "select sum(a) from vazod.t"), "7");
    // SQLite reports an error for COMMIT when no transaction is open, so this also checks that the
    // failed block left the outer one running.
    c.Execute("COMMIT");
}

TEST(Engine, StandInDirectoryAttachesItsFiveFiles) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("vazod_dbe_engine_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Each file gets a table of the same name holding its own schema name, so a query's answer
    // tells which file was read.
    for (const char *s : {"vazod", "zovir_ari", "zarav_oza", "rivav_udo", "ruzuz_aze"}) {
        sqlite3 *f = nullptr;
        ASSERT_EQ(sqlite3_open((dir / (std::string(s) + ".db")).c_str(), &f), SQLITE_OK);
        const std::string sql =
            std::string("create table marca (schema_name text); insert into marca values ('") + s +
            "')";
        ASSERT_EQ(sqlite3_exec(f, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(f);
    }
    {
        HandleGuard h{Engine::Instance().Connect("sqlite:" + dir.string())};
        Connection &c = *h.h->connection;
        EXPECT_EQ(First(c, "select schema_name from ZOVIR_ARI.marca"), "zovir_ari");
        EXPECT_EQ(First(c, "select schema_name from ruzuz_aze.MARCA"), "ruzuz_aze");
        // The guard disconnects at the end of this block, before the next connection opens on the
        // same files. A row written to the files would still be there then.
        c.Execute("insert into VAZOD.CLAUSULA_IN (CHAVE, NUMERO) values (1, 2)");
    }
    HandleGuard again{Engine::Instance().Connect("sqlite:" + dir.string())};
    // CLAUSULA_IN is private to each connection: nothing of the first one is left.
    EXPECT_EQ(First(*again.h->connection, "select count(*) from VAZOD.CLAUSULA_IN"), "0");
    std::filesystem::remove_all(dir);
}

} // namespace
