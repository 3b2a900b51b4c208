// A statement run ahead on SQLite: on a reader beside the connection, on a thread of
// its own (sqlite/SqliteAhead.h). Each run must give what the connection itself would
// give at that moment: the rows of the connection's private tables and its session
// state included, its own changes (committed or not) included. The reader never keeps
// a writer of another connection waiting once it is idle, and stops with the
// connection it reads beside.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempDir.h"
#include "dbe/Connection.h"
#include "dbe/Engine.h"
#include "dbe/Error.h"

namespace vazod::dbe {
namespace {

constexpr int kNotes = 200;

class SqliteRunAhead : public ::testing::Test {
  protected:
    void SetUp() override {
        // Empty files are empty databases: the schemas a stand-in attaches.
        for (const char *schema : {"vazod", "zovir_ari", "zarav_oza", "rivav_udo", "ruzuz_aze"})
            std::ofstream(dir_.path() / (std::string(schema) + ".db"));
        url_ = "sqlite:" + dir_.path().string();
        main_ = Engine::Instance().Connect(url_);
        Main().ExecuteNative("CREATE TABLE zovir_ari.nota (id INTEGER PRIMARY KEY, documento "
                             "INTEGER)");
        std::string rows;
        for (int id = 1; id <= kNotes; ++id)
            rows +=
                (id > 1 ? ",(" : "(") + std::to_string(id) + "," + std::to_string(1000 + id) + ")";
        Main().ExecuteNative("INSERT INTO zovir_ari.nota VALUES " + rows);
        Main().ExecuteNative("CREATE TABLE zovir_ari.empresa (codigo_empresa INTEGER PRIMARY KEY);"
                             "INSERT INTO zovir_ari.empresa VALUES (3), (7)");
        // The note's number, the connection's list 9 and its session's company: what
        // a reader must take over from the connection.
        cursor_ = Main().Prepare(
            "SELECT N.DOCUMENTO, (SELECT COUNT(*) FROM VAZOD.CLAUSULA_IN WHERE CHAVE = 9) EMPRESAS,"
            " VAZOD.RIV_AVOZE.GET_EMPRESA EMPRESA FROM ZOVIR_ARI.NOTA N WHERE N.ID = :ID");
    }
    void TearDown() override {
        cursor_.reset();
        if (other_) Engine::Instance().Disconnect(other_);
        Engine::Instance().Disconnect(main_);
    }
    Connection &Main() { return *main_->connection; }

    void AheadFrom(int first, int count) {
        std::vector<std::vector<Value>> runs;
        for (int id = first; id < first + count; ++id)
            runs.push_back({Value::Integer(id)});
        cursor_->RunAhead(runs, true);
    }
    // "documento/empresas/empresa" of note `id`.
    std::string Run(int id) {
        cursor_->Bind("id", Value::Integer(id));
        cursor_->Execute();
        if (!cursor_->Next()) return "none";
        std::string out = std::string(cursor_->TextAt(0)) + "/" + std::string(cursor_->TextAt(1)) +
                          "/" + std::string(cursor_->TextAt(2));
        EXPECT_FALSE(cursor_->Next());
        return out;
    }

    test::TempDir dir_;
    std::string url_;
    Handle *main_ = nullptr, *other_ = nullptr;
    std::unique_ptr<Cursor> cursor_;
};

TEST_F(SqliteRunAhead, RunsAheadOnFilesOnly) {
    EXPECT_TRUE(cursor_->RunsAhead());
    EXPECT_GT(cursor_->RunAheadWindow(), 0u);
    Handle *memory = Engine::Instance().Connect("sqlite::memory:");
    memory->connection->ExecuteNative("CREATE TABLE zovir_ari.nota (id INTEGER)");
    EXPECT_FALSE(memory->connection->Prepare("SELECT id FROM zovir_ari.nota")->RunsAhead())
        << "a schema in memory is the connection's alone";
    Engine::Instance().Disconnect(memory);
    // A file in WAL mode keeps a snapshot per reader: nothing says it is the connection's.
    Main().ExecuteNative("PRAGMA zovir_ari.journal_mode = WAL");
    EXPECT_FALSE(Main().Prepare("SELECT id FROM zovir_ari.nota")->RunsAhead());
}

TEST_F(SqliteRunAhead, EachRunGivesWhatTheConnectionWouldPrivateRowsAndSessionIncluded) {
    Main().Execute("BEGIN VAZOD.RIV_AVOZE.SET_EMPRESA(7); END;");
    for (int code : {3, 7})
        Main().Execute("INSERT INTO VAZOD.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, " +
                       std::to_string(code) + ")");
    AheadFrom(1, 64);
    for (int id = 1; id <= 64; ++id)
        ASSERT_EQ(Run(id), std::to_string(1000 + id) + "/2/7") << id;
    EXPECT_EQ(cursor_->RunsTakenAhead(), 64u) << "read by the reader";
    // A run not sent ahead, and one sent ahead but taken already, run here.
    EXPECT_EQ(Run(150), "1150/2/7");
    EXPECT_EQ(Run(3), "1003/2/7");
}

TEST_F(SqliteRunAhead, TheConnectionsOwnChangesCommittedOrNotAreSeen) {
    AheadFrom(1, 64);
    EXPECT_EQ(Run(1), "1001/0/");
    // Committed (a statement of its own) after the runs were read ahead.
    Main().Execute("UPDATE ZOVIR_ARI.NOTA SET DOCUMENTO = 1 WHERE ID = 2");
    Main().Execute("INSERT INTO VAZOD.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, 3)");
    EXPECT_EQ(Run(2), "1/1/");
    EXPECT_EQ(Run(3), "1003/1/");
    // Not committed: a reader cannot see it, so the connection runs them itself.
    ASSERT_TRUE(Main().TryBeginWrite("zovir_ari.nota"));
    Main().Execute("UPDATE ZOVIR_ARI.NOTA SET DOCUMENTO = 2 WHERE ID > 3");
    AheadFrom(4, 64);
    for (int id = 4; id < 68; ++id)
        ASSERT_EQ(Run(id), "2/1/") << id;
    EXPECT_EQ(cursor_->RunsTakenAhead(), 1u) << "none read ahead in the transaction";
    Main().Rollback();
    AheadFrom(68, 64);
    EXPECT_EQ(Run(68), "1068/1/");
    EXPECT_EQ(cursor_->RunsTakenAhead(), 2u);
}

// A final print reads its queries inside a write transaction that has written
// nothing yet: the reader reads ahead there as anywhere.
TEST_F(SqliteRunAhead, AWriteTransactionThatWroteNothingStillReadsAhead) {
    // The file the runs read locked for writing, as a final print locks its ledger's.
    ASSERT_TRUE(Main().TryBeginWrite("zovir_ari.empresa"));
    Main().Execute("INSERT INTO VAZOD.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, 3)"); // private
    AheadFrom(1, 64);
    for (int id = 1; id <= 64; ++id)
        ASSERT_EQ(Run(id), std::to_string(1000 + id) + "/1/") << id;
    EXPECT_EQ(cursor_->RunsTakenAhead(), 64u);
    Main().Rollback();
}

// The rows of a run served are handed back to the reader's thread to be freed, many
// between two runs queued and some still there when the cursor goes: each run's rows
// stay readable while served, and none is lost or freed twice (the sanitizer build).
TEST_F(SqliteRunAhead, RowsServedAreFreedBesideWhileTheNextRunsAreRead) {
    AheadFrom(1, kNotes);
    for (int id = 1; id <= kNotes; ++id) {
        cursor_->Bind("id", Value::Integer(id));
        cursor_->Execute();
        ASSERT_TRUE(cursor_->Next()) << id;
        const std::string_view documento = cursor_->TextAt(0);
        ASSERT_EQ(documento, std::to_string(1000 + id)) << id;
        EXPECT_FALSE(cursor_->Next());
    }
    EXPECT_EQ(cursor_->RunsTakenAhead(), static_cast<uint64_t>(kNotes));
    AheadFrom(1, 3);
    EXPECT_EQ(Run(1), "1001/0/");
    EXPECT_EQ(Run(2), "1002/0/");
}

TEST_F(SqliteRunAhead, AnIdleReaderKeepsNoWriterWaiting) {
    AheadFrom(1, 64);
    for (int id = 1; id <= 64; ++id)
        Run(id);
    other_ = Engine::Instance().Connect(url_);
    Connection &other = *other_->connection;
    ASSERT_TRUE(other.TryBeginWrite("zovir_ari.nota"));
    other.Execute("UPDATE ZOVIR_ARI.NOTA SET DOCUMENTO = 5 WHERE ID = 100");
    // A reader that kept its shared lock would make this commit wait, then fail.
    EXPECT_NO_THROW(other.Commit());
    AheadFrom(100, 8);
    EXPECT_EQ(Run(100), "5/0/");
}

TEST_F(SqliteRunAhead, AnInterruptedConnectionStopsItsReaderToo) {
    AheadFrom(1, 64);
    Main().Interrupt();
    cursor_->Bind("id", Value::Integer(1));
    // Read ahead already or not, the run fails as any statement started then would.
    EXPECT_THROW(cursor_->Execute(), Error);
    Main().ClearInterrupt();
    AheadFrom(1, 64);
    EXPECT_EQ(Run(2), "1002/0/");
}

} // namespace
} // namespace vazod::dbe
