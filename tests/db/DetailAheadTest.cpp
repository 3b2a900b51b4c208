// A detail query read along its master on both engines: it runs ahead for the master
// records that come next (PostgreSQL: one exchange for many records; SQLite files: a
// reader beside the connection, on a thread of its own; SQLite in memory: not at all).
// Every record's detail must be its own: reading on, stepping back as a report does
// at a group footer, and after the master is opened again on changed data. The
// PostgreSQL part skips, saying so, when no server is reachable.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <fstream>

#include "PgTestDatabase.h"
#include "TempDir.h"
#include "db/TDataSource.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "dbe/Connection.h"
#include "dbe/Engine.h"

using namespace vazod;
using namespace vazod::db;

namespace {

constexpr int kNotes = 300; // several times what a detail runs ahead at once

// The lines of note `id` as the detail lists them: none for every seventh note.
std::string ExpectedCfops(int id, int deletedCfop = 0) {
    std::string out;
    if (id % 7 == 0) return out;
    for (int cfop : {5102, 5102 + id % 3 + 1})
        if (cfop != deletedCfop) out += std::to_string(cfop) + ",";
    return out;
}

enum class Target { SqliteMemory, SqliteFiles, Postgresql };

void PrintTo(Target t, std::ostream *os) {
    *os << (t == Target::SqliteMemory  ? "SQLite in memory"
            : t == Target::SqliteFiles ? "SQLite files"
                                       : "PostgreSQL");
}

class DetailAhead : public ::testing::TestWithParam<Target> {
  protected:
    void SetUp() override {
        std::string url = "sqlite::memory:";
        if (GetParam() == Target::Postgresql) {
            if (dbe::testing::PgServerUrl().empty()) GTEST_SKIP() << dbe::testing::kNoPgServer;
            server_ = std::make_unique<dbe::testing::PgTestDatabase>();
            url = server_->Url();
        } else if (GetParam() == Target::SqliteFiles) {
            for (const char *schema : {"vazod", "zovir_ari", "zarav_oza", "rivav_udo", "ruzuz_aze"})
                std::ofstream(dir_.path() / (std::string(schema) + ".db"));
            url = "sqlite:" + dir_.path().string();
        }
        host_ = dbe::Engine::Instance().Connect(url);
        database_.SetDatabaseName("Data_Base");
        database_.AdoptHandle(host_);
        dbe::Connection &c = *host_->connection;
        if (GetParam() == Target::Postgresql)
            c.ExecuteNative("CREATE SCHEMA IF NOT EXISTS zovir_ari");
        c.ExecuteNative("CREATE TABLE zovir_ari.nota (id_nota_fiscal INTEGER, documento INTEGER)");
        c.ExecuteNative("CREATE TABLE zovir_ari.item (id_nota_fiscal INTEGER, cfop INTEGER)");
        std::string notes, items;
        for (int id = 1; id <= kNotes; ++id) {
            notes += (id > 1 ? "," : "") + std::string("(") + std::to_string(id) + "," +
                     std::to_string(1000 + id) + ")";
            if (id % 7 == 0) continue;
            for (int cfop : {5102, 5102 + id % 3 + 1})
                items += (items.empty() ? "" : ",") + std::string("(") + std::to_string(id) + "," +
                         std::to_string(cfop) + ")";
        }
        c.ExecuteNative("INSERT INTO zovir_ari.nota VALUES " + notes);
        c.ExecuteNative("INSERT INTO zovir_ari.item VALUES " + items);

        master_.DatabaseName = detail_.DatabaseName = "Data_Base";
        master_.SQL.Add("select id_nota_fiscal from zovir_ari.nota order by documento");
        source_.SetDataSet(&master_);
        detail_.SQL.Add("select cfop from zovir_ari.item where id_nota_fiscal = :ID_NOTA_FISCAL");
        detail_.SQL.Add("order by cfop");
        detail_.SetDataSource(&source_);
    }
    void TearDown() override {
        detail_.Close();
        master_.Close();
        database_.Close();
        if (host_) dbe::Engine::Instance().Disconnect(host_);
    }
    std::string DetailCfops() {
        std::string out;
        for (detail_.First(); !detail_.Eof(); detail_.Next())
            out += detail_.FieldByName("cfop").AsString() + ",";
        return out;
    }
    // Reads every note's lines, stepping back one note every tenth as a report does.
    void ReadAll(int deletedCfop = 0) {
        int read = 0;
        for (master_.First(); !master_.Eof(); master_.Next()) {
            const int id = master_.FieldByName("id_nota_fiscal").AsInteger();
            ASSERT_EQ(DetailCfops(), ExpectedCfops(id, deletedCfop)) << "note " << id;
            if (++read % 10 == 0 && id > 1) {
                master_.Prior();
                const int back = master_.FieldByName("id_nota_fiscal").AsInteger();
                ASSERT_EQ(DetailCfops(), ExpectedCfops(back, deletedCfop)) << "back to " << back;
                master_.Next();
            }
        }
        EXPECT_EQ(read, kNotes);
    }

    test::TempDir dir_;
    std::unique_ptr<dbe::testing::PgTestDatabase> server_;
    vazod_dbe_conn *host_ = nullptr;
    TDatabase database_;
    TQuery master_, detail_;
    TDataSource source_;
};

TEST_P(DetailAhead, EachMasterRecordReadsItsOwnLines) {
    master_.Open();
    detail_.Open();
    ReadAll();
    // Ahead where the engine runs ahead: most runs took rows made before they were asked.
    const uint64_t taken = detail_.RunsTakenAhead();
    if (GetParam() == Target::SqliteMemory)
        EXPECT_EQ(taken, 0u);
    else
        EXPECT_GT(taken, static_cast<uint64_t>(kNotes / 2));
}

// The lines of the notes after the first few were read ahead, then some change and
// the master is opened again: what was read ahead is not taken.
TEST_P(DetailAhead, AMasterOpenedAgainReadsTheLinesAnew) {
    master_.Open();
    detail_.Open();
    for (int i = 0; i < 5; ++i, master_.Next())
        DetailCfops();
    host_->connection->ExecuteNative("DELETE FROM zovir_ari.item WHERE cfop = 5103");
    master_.Close();
    master_.Open();
    ReadAll(5103);
}

INSTANTIATE_TEST_SUITE_P(Engines, DetailAhead,
                         ::testing::Values(Target::SqliteMemory, Target::SqliteFiles,
                                           Target::Postgresql),
                         [](const auto &info) {
                             return info.param == Target::SqliteMemory  ? "SqliteMemory"
                                    : info.param == Target::SqliteFiles ? "SqliteFiles"
                                                                        : "Postgresql";
                         });

} // namespace
