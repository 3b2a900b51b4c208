// What views (grids) read of a dataset: records peeked without moving, the version
// of the records, and the open/close notices of a data source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbFixture.h"

using namespace vazod;
using namespace vazod::db;

namespace {

// Gives each test a closed query over 40 numbered rows, where row i holds i and the text 'N'
// followed by i. Tests set caching or window size before they open it.
class ViewAccess : public vazod::db::testing::DbFixture {
  protected:
    void SetUp() override {
        DbFixture::SetUp();
        Native("CREATE TABLE zarav_oza.numeros (n INTEGER, nome TEXT)");
        Native("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 40) "
               "INSERT INTO zarav_oza.numeros SELECT i, 'N' || i FROM c");
        Lines(q, {"select n, nome from zarav_oza.numeros order by n"});
    }
    TQuery q;
};

TEST_F(ViewAccess, PeekReadsForwardWithoutMovingOrTellingAnyone) {
    // With caching the rows already read are kept, so a peek may read on without losing the
    // current record.
    q.CacheRows = true;
    TDataSource source(&q);
    int scrolls = 0, changes = 0;
    q.AfterScroll = [&](TDataSet &) { ++scrolls; };
    source.AddDataChangeListener([&] { ++changes; });
    q.Open();
    // Opening also notifies, so the count starts again here.
    changes = 0;
    q.Next();
    const int scrollsBefore = scrolls, changesBefore = changes;

    // Peek positions count from 0 and RecNo from 1, so 29 is record 30. TextOf and VariantOf take
    // a value from that row, while AsInteger below still reads record 2.
    const Row *row = q.PeekRow(29);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(q.FieldByName("NOME").TextOf((*row)[1]), "N30");
    EXPECT_EQ(q.FieldByName("N").VariantOf((*row)[0]).AsInteger(), 30);
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 2);
    EXPECT_EQ(scrolls, scrollsBefore);
    EXPECT_EQ(changes, changesBefore);
    EXPECT_FALSE(q.AllRowsFetched());

    // Position 40 is one past the last record. Finding that out reads the result to its end, which
    // is why the total is known afterwards.
    EXPECT_EQ(q.PeekRow(40), nullptr);
    EXPECT_TRUE(q.AllRowsFetched());
    EXPECT_EQ(q.RecordCount(), 40);
    // Moving on after a peek still finds every record in turn.
    q.Next();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 3);
    q.Last();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 40);
    EXPECT_TRUE(q.Eof());
}

TEST_F(ViewAccess, WithoutCachingOnlyRecordsAtHandArePeeked) {
    q.RowWindowSize = 4;
    q.Open();
    q.Next();
    // Position 1 is the current record itself, so nothing has to be read for it.
    ASSERT_NE(q.PeekRow(1), nullptr);
    EXPECT_EQ(q.PeekRow(2), nullptr); // reading on could drop the current record
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 2);
    q.Close();
    EXPECT_EQ(q.PeekRow(0), nullptr);
}

TEST_F(ViewAccess, RecordsVersionChangesWhenRecordsAreReadAnew) {
    const uint64_t closed = q.RecordsVersion();
    q.Open();
    const uint64_t opened = q.RecordsVersion();
    EXPECT_NE(opened, closed);
    q.Next();
    q.First();
    EXPECT_EQ(q.RecordsVersion(), opened); // moving is no new reading
    q.Close();
    // Closing changes the version as well, so a view comparing versions does not take its old
    // records for current ones.
    EXPECT_NE(q.RecordsVersion(), opened);
}

TEST_F(ViewAccess, StateListenersHearOpenBeforeAfterOpenAndClose) {
    TDataSource source(&q);
    std::vector<std::string> events;
    const int id =
        source.AddStateChangeListener([&] { events.push_back(q.Active() ? "open" : "closed"); });
    q.AfterOpen = [&](TDataSet &) { events.push_back("AfterOpen"); };
    q.AfterClose = [&](TDataSet &) { events.push_back("AfterClose"); };
    q.Open();
    q.Next(); // no state change
    q.Close();
    // A state listener hears each change before the handler of the query, and Active already has
    // its new value by then.
    EXPECT_EQ(events, (std::vector<std::string>{"open", "AfterOpen", "closed", "AfterClose"}));
    source.RemoveStateChangeListener(id);
    q.AfterOpen = nullptr;
    q.AfterClose = nullptr; // events goes before the query
    q.Open();
    // The listener is removed and the handlers are cleared, so the second Open adds nothing.
    EXPECT_EQ(events.size(), 4u);
}

} // namespace
