// The SQLite stand-in keeps each document's item sums by CFOP and rates in a table
// that its view reads: the sums must match the items after the load and after any
// insert, update or delete of an item (PostgresStandInTest.cpp: the same on
// PostgreSQL).

#include <string>

#include <gtest/gtest.h>

#include "HostDbTestSupport.h"
#include "LineSumsSql.h"

namespace vazod::hostdb::test {
namespace {

// Lines whose kept sums differ from the items' own sums, either way round.
double LinesOutOfStep(sqlite3 *db) {
    return Number(db, LinesOutOfStepSql());
}

class LineSums : public ::testing::Test {
  protected:
    SqliteConnection db_ = Connect(FixtureDir());
    sqlite3 *db() { return db_.get(); }
    // A document with an item, its CFOP and its first item's number.
    double document_ =
        Number(db(), "SELECT min(id_nota_fiscal) FROM zovir_ari.nota_fiscal_saida_item");

    double ViewSum(const std::string &column) {
        return Number(db(), "SELECT sum(" + column +
                                ") FROM zovir_ari.v_nota_saida_icms WHERE id_nota_fiscal = " +
                                std::to_string(static_cast<long long>(document_)));
    }
};

TEST_F(LineSums, MatchTheItemsAfterTheLoad) {
    EXPECT_GT(Number(db(), "SELECT count(*) FROM zovir_ari.nota_fiscal_saida_linha"), 0);
    EXPECT_EQ(LinesOutOfStep(db()), 0);
}

TEST_F(LineSums, FollowEveryChangeToTheItems) {
    const std::string id = std::to_string(static_cast<long long>(document_));
    const double before = ViewSum("VALOR_CONTABIL");
    Exec(db(), "BEGIN");
    // A new item in the document's first line, copied from its first item.
    Exec(db(), InsertItemSql(id));
    EXPECT_EQ(LinesOutOfStep(db()), 0);
    EXPECT_NEAR(ViewSum("VALOR_CONTABIL"), before + 100.10, 0.001);

    // The new item's amount changed, then moved to a CFOP of a line of its own.
    Exec(db(), "UPDATE zovir_ari.nota_fiscal_saida_item SET valor_contabil = 50.05 WHERE "
               "id_nota_fiscal = " +
                   id + " AND sequencia = 999");
    EXPECT_EQ(LinesOutOfStep(db()), 0);
    EXPECT_NEAR(ViewSum("VALOR_CONTABIL"), before + 50.05, 0.001);
    const double lines = Number(db(), "SELECT count(*) FROM zovir_ari.v_nota_saida_icms WHERE "
                                      "id_nota_fiscal = " +
                                          id);
    Exec(db(), "UPDATE zovir_ari.nota_fiscal_saida_item SET cfop = 5949 WHERE id_nota_fiscal = " +
                   id + " AND sequencia = 999");
    EXPECT_EQ(LinesOutOfStep(db()), 0);
    EXPECT_EQ(Number(db(), "SELECT count(*) FROM zovir_ari.v_nota_saida_icms WHERE "
                           "id_nota_fiscal = " +
                               id),
              lines + 1);

    // Deleted: the line it made goes with it, and the document reads as before.
    Exec(db(), "DELETE FROM zovir_ari.nota_fiscal_saida_item WHERE id_nota_fiscal = " + id +
                   " AND sequencia = 999");
    EXPECT_EQ(LinesOutOfStep(db()), 0);
    EXPECT_NEAR(ViewSum("VALOR_CONTABIL"), before, 0.001);
    Exec(db(), "ROLLBACK");
}

} // namespace
} // namespace vazod::hostdb::test
