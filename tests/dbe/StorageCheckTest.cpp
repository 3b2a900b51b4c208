// The storage check beside a connection's work (dbe::StorageCheck): each table of each
// file checked on a connection of its own while the connection goes on, sound files
// giving nothing, a damaged table naming its file, a stopped check ending at once,
// and a server or a schema in memory giving nothing to check.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "PgTestDatabase.h"
#include "TempDir.h"
#include "dbe/Connection.h"
#include "dbe/Engine.h"
#include "dbe/StorageCheck.h"

namespace vazod::dbe {
namespace {

class StorageCheckOnFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char *schema : {"vazod", "zovir_ari", "zarav_oza", "rivav_udo", "ruzuz_aze"})
            std::ofstream(dir_.path() / (std::string(schema) + ".db"));
        handle_ = Engine::Instance().Connect("sqlite:" + dir_.path().string());
        // Two tables of some pages each, the second with an index.
        std::string rows;
        for (int i = 1; i <= 3000; ++i)
            rows += (i > 1 ? ",(" : "(") + std::to_string(i) + ",'" + std::string(40, 'x') + "')";
        for (const char *table : {"zovir_ari.a", "zovir_ari.b"}) {
            C().ExecuteNative(std::string("CREATE TABLE ") + table +
                              " (id INTEGER PRIMARY KEY, t)");
            C().ExecuteNative(std::string("INSERT INTO ") + table + " VALUES " + rows);
        }
        C().ExecuteNative("CREATE INDEX zovir_ari.b_t ON b (t, id)");
    }
    void TearDown() override {
        if (handle_) Engine::Instance().Disconnect(handle_);
    }
    Connection &C() { return *handle_->connection; }
    // Overwrites the header of the root page of `table` in zovir_ari.db.
    void Damage(const std::string &table) {
        auto rows = C().Prepare("SELECT rootpage FROM zovir_ari.sqlite_schema WHERE name = :t");
        rows->Bind("t", Value::Text(table));
        rows->Execute();
        ASSERT_TRUE(rows->Next());
        const int64_t root = rows->IntegerAt(0);
        rows.reset();
        std::fstream f(dir_.path() / "zovir_ari.db",
                       std::ios::in | std::ios::out | std::ios::binary);
        f.seekp((root - 1) * 4096);
        const std::string garbage(8, '\xff');
        f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }

    test::TempDir dir_;
    Handle *handle_ = nullptr;
};

TEST_F(StorageCheckOnFiles, SoundFilesGiveNoDamageWhileTheConnectionGoesOn) {
    StorageCheck check(C());
    // The connection's own work meanwhile: the check takes no lock it would wait for.
    C().Execute("UPDATE ZOVIR_ARI.A SET T = 'y' WHERE ID = 1");
    EXPECT_TRUE(check.Damage().empty());
    EXPECT_TRUE(check.Done());
}

TEST_F(StorageCheckOnFiles, ADamagedTableNamesItsFile) {
    Damage("b");
    StorageCheck check(C(), 2);
    const std::vector<std::string> &damage = check.Damage();
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0].rfind((dir_.path() / "zovir_ari.db").string() + ": ", 0), 0u) << damage[0];
}

TEST_F(StorageCheckOnFiles, AStoppedCheckEndsAtOnce) {
    const auto start = std::chrono::steady_clock::now();
    {
        StorageCheck check(C(), 1);
        check.Stop();
    } // waits for its threads
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(StorageCheck, NothingToCheckInMemoryOrOnAServer) {
    Handle *memory = Engine::Instance().Connect("sqlite::memory:");
    {
        StorageCheck check(*memory->connection);
        EXPECT_TRUE(check.Done());
        EXPECT_TRUE(check.Damage().empty());
    }
    Engine::Instance().Disconnect(memory);
    if (testing::PgServerUrl().empty()) GTEST_SKIP() << testing::kNoPgServer;
    testing::PgTestDatabase server;
    Handle *pg = Engine::Instance().Connect(server.Url());
    {
        StorageCheck check(*pg->connection);
        EXPECT_TRUE(check.Done()) << "a server checks its own storage";
        EXPECT_TRUE(check.Damage().empty());
    }
    Engine::Instance().Disconnect(pg);
}

} // namespace
} // namespace vazod::dbe
