// The report pipeline over a query: moving it scrolls its dataset once (each scroll
// of a master re-runs its detail queries), and not at all to where it already is.

#include <gtest/gtest.h>

#include "db/TDataSource.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "dbe/Engine.h"
#include "report_db/TppBDEPipeline.h"

namespace vazod::report {
namespace {

class BDEPipeline : public ::testing::Test {
  protected:
    void SetUp() override {
        host = dbe::Engine::Instance().Connect("sqlite::memory:");
        database.SetDatabaseName("Data_Base");
        database.AdoptHandle(host);
        master.DatabaseName = "Data_Base";
        master.SQL.Add("SELECT 10 ID_NOTA_FISCAL FROM DUAL UNION ALL SELECT 20 FROM DUAL");
        master.SQL.Add("UNION ALL SELECT 30 FROM DUAL ORDER BY 1");
        detail.DatabaseName = "Data_Base";
        detail.SQL.Add("SELECT :ID_NOTA_FISCAL + 1 CFOP FROM DUAL");
        detail.SetDataSource(&source);
        master.Open();
        detail.Open();
        source.AddDataChangeListener([this] { ++scrolls; });
    }
    void TearDown() override {
        detail.Close();
        master.Close();
        database.Close();
        dbe::Engine::Instance().Disconnect(host);
    }
    vazod_dbe_conn *host = nullptr;
    db::TDatabase database;
    db::TQuery master, detail;
    db::TDataSource source{&master};
    TppBDEPipeline pipeline{"ppBDEPipeline1", &source};
    int scrolls = 0;
};

TEST_F(BDEPipeline, GotoRecordIsOneScrollAndNoneInPlace) {
    struct Step {
        int64_t to;
        int scrolls;
        bool eof;
        int64_t id; // of the current record; the detail follows it
    };
    const Step steps[] = {
        {0, 0, false, 10}, {2, 1, false, 30},
        {2, 0, false, 30}, {3, 1, true, 30}, // one past the last record: the end
        {3, 0, true, 30},  {1, 1, false, 20},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE("to " + std::to_string(s.to));
        scrolls = 0;
        pipeline.GotoRecord(s.to);
        EXPECT_EQ(scrolls, s.scrolls);
        EXPECT_EQ(pipeline.Eof(), s.eof);
        EXPECT_EQ(pipeline.RecordIndex(), s.to);
        EXPECT_EQ(pipeline.FieldValue("ID_NOTA_FISCAL").AsInteger(), s.id);
        EXPECT_EQ(detail.FieldByName("CFOP").AsInteger(), s.id + 1);
    }
}

} // namespace
} // namespace vazod::report
