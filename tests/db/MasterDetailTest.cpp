/*
 * Exercises two queries joined by a data source: the current record of the master supplies the
 * parameter of the detail. A move of the master runs nothing by itself; the next read of the
 * detail does. If something listens to the detail through a second data source, the detail runs at
 * the move instead. RecordsVersion serves as the count of runs. The last cases cover the removal
 * of a listener and a data source destroyed while both queries live on.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "db/TDataSource.h"

using namespace vazod;
using namespace vazod::db;

namespace {

class MasterDetail : public vazod::db::testing::DbFixture {
  protected:
    void SetUp() override {
        DbFixture::SetUp();
        Native("CREATE TABLE zovir_ari.nota (id_nota_fiscal NUMBER, documento NUMBER)");
        Native("CREATE TABLE zovir_ari.item (id_nota_fiscal NUMBER, cfop NUMBER, valor NUMBER)");
        // Document 10 has two items, 20 has one and 30 has none, so the moves below meet a detail
        // with several, one and no records.
        Native("INSERT INTO zovir_ari.nota VALUES (10, 100), (20, 200), (30, 300)");
        Native("INSERT INTO zovir_ari.item VALUES (10, 5102, 1), (10, 6102, 2), (20, 5405, 3)");
        Lines(master, {"select id_nota_fiscal, documento from zovir_ari.nota order by documento"});
        source.SetDataSet(&master);
        // No test sets this parameter by hand: its value comes from the master field of the same
        // name.
        Lines(detail,
              {"select cfop, valor from zovir_ari.item where id_nota_fiscal = :ID_NOTA_FISCAL",
               "order by cfop"});
        detail.SetDataSource(&source);
    }
    std::string DetailCfops() {
        std::string out;
        for (detail.First(); !detail.Eof(); detail.Next())
            out += detail.FieldByName("cfop").AsString() + ",";
        return out;
    }
    TQuery master, detail;
    TDataSource source;
};

TEST_F(MasterDetail, DetailRunsAgainForEachMasterRecord) {
    master.Open();
    detail.Open();
    EXPECT_EQ(DetailCfops(), "5102,6102,");
    master.Next();
    EXPECT_EQ(DetailCfops(), "5405,");
    master.Next();
    EXPECT_TRUE(detail.IsEmpty());
    master.First();
    EXPECT_EQ(DetailCfops(), "5102,6102,");
}

// The report steps back to a group's last record for its footer and forward again:
// a detail nobody reads in between runs once, for where the master stopped.
TEST_F(MasterDetail, DetailReadAfterSeveralMovesRunsOnceForTheLastRecord) {
    master.Open();
    detail.Open();
    const uint64_t before = detail.RecordsVersion();
    master.Next();
    master.Next();
    master.First();
    master.Next();
    // The four moves went to 20, 30, 10 and 20 again. This first read runs the detail once, for
    // 20, hence before + 1.
    EXPECT_EQ(DetailCfops(), "5405,");
    EXPECT_EQ(detail.RecordsVersion(), before + 1);
    master.Next(); // a document without lines
    // IsEmpty counts as a read too, so it is what brings the detail to document 30.
    EXPECT_TRUE(detail.IsEmpty());
    EXPECT_EQ(detail.FindField("cfop")->IsNull(), true);
    EXPECT_EQ(detail.RecordsVersion(), before + 2);
    master.Next(); // at the end: the master stays on its last record
    EXPECT_EQ(detail.RecNo(), 0);
    EXPECT_EQ(detail.RecordsVersion(), before + 2);
}

// A view (or another detail) that follows the detail sees its records at once.
TEST_F(MasterDetail, FollowedDetailRunsAtEachMove) {
    TDataSource detailSource(&detail);
    std::string seen;
    detailSource.AddDataChangeListener([&] {
        if (detail.Active() && !detail.IsEmpty())
            seen += detail.FieldByName("cfop").AsString() + ";";
    });
    master.Open();
    detail.Open();
    const uint64_t before = detail.RecordsVersion();
    master.Next();
    master.First();
    EXPECT_EQ(detail.RecordsVersion(), before + 2);
    // Opening the detail on document 10 gives the first value, the move to 20 gives 5405 and the
    // return to 10 gives 5102 again. The listener notes the first record only, so 6102 does not
    // appear.
    EXPECT_EQ(seen, "5102;5405;5102;");
}

TEST_F(MasterDetail, ListenersHearEveryMove) {
    int changes = 0;
    const int id = source.AddDataChangeListener([&] { ++changes; });
    master.Open();
    master.Next();
    master.Next();
    // One change for Open and one for each Next.
    EXPECT_EQ(changes, 3);
    source.RemoveDataChangeListener(id);
    master.First();
    EXPECT_EQ(changes, 3);
}

TEST_F(MasterDetail, EitherSideMayGoFirst) {
    {
        TDataSource shortLived(&master);
        detail.SetDataSource(&shortLived);
        master.Open();
        detail.Open();
    }
    master.Next(); // the source is gone: nothing follows it
    EXPECT_EQ(detail.DataSource(), nullptr);
    // The rows read for document 10 stay, although the master now stands on 20.
    EXPECT_EQ(DetailCfops(), "5102,6102,");
}

} // namespace
