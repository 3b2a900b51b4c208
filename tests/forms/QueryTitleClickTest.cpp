// Title-click sorting on a real query: the rows come back in the clicked order.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/Exceptions.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "dbe/Engine.h"
#include "forms/C_Consult_Form5.h"
#include "forms/QueryTitleClick.h"

using namespace vazod;

namespace {

class QueryTitleClickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host = dbe::Engine::Instance().Connect("sqlite::memory:");
        database.SetDatabaseName("Data_Base");
        database.AdoptHandle(host);
        auto *native = static_cast<sqlite3 *>(host->connection->Native());
        ASSERT_EQ(sqlite3_exec(native,
                               "CREATE TABLE CFOP (CODIGO INTEGER, \"Descrição\" TEXT);"
                               "INSERT INTO CFOP VALUES (5102, 'Venda'), (5405, 'Arroz'),"
                               " (6102, 'Muda');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        query.DatabaseName = "Data_Base";
        query.SQL.Add("SELECT CODIGO, \"Descrição\"");
        query.SQL.Add("FROM CFOP");
        query.Open();
    }
    void TearDown() override {
        query.Close();
        database.Close();
        dbe::Engine::Instance().Disconnect(host);
    }
    std::vector<int> Codes() {
        std::vector<int> codes;
        for (query.First(); !query.Eof(); query.Next())
            codes.push_back(query.FieldByName("CODIGO").AsInteger());
        return codes;
    }

    vazod_dbe_conn *host = nullptr;
    db::TDatabase database;
    db::TQuery query;
};

TEST_F(QueryTitleClickTest, ClickingATitleReopensTheQueryInThatColumnsOrder) {
    saidas::TF_Consult_Form5 form;
    saidas::TQueryTitleClick target(query);
    form.CliqueTitulo({"Descrição", &target});
    EXPECT_TRUE(query.Active());
    EXPECT_EQ(Codes(), (std::vector<int>{5405, 6102, 5102}));
    form.CliqueTitulo({"CODIGO", &target});
    EXPECT_EQ(Codes(), (std::vector<int>{5102, 5405, 6102}));
    EXPECT_EQ(query.SQL.Count(), 5);
    EXPECT_EQ(query.SQL[4], "ORDER BY \"CODIGO\"");
}

TEST_F(QueryTitleClickTest, AnUnknownFieldRaisesTheDatabaseErrorAndKeepsTheText) {
    saidas::TF_Consult_Form5 form;
    saidas::TQueryTitleClick target(query);
    EXPECT_THROW(form.CliqueTitulo({"XPTO", &target}), core::EDatabaseError);
    EXPECT_EQ(query.SQL[query.SQL.Count() - 1], "ORDER BY \"XPTO\"");
}

} // namespace
