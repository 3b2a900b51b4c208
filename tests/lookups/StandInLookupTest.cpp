// The outputs register's three lookup statements on the fixture stand-in.
#include <gtest/gtest.h>

#include "HostDbTestSupport.h"
#include "QtTestEnvironment.h"
#include "db/TDatabase.h"
#include "dbe/Engine.h"
#include "lookups/C_PesquisaGlobal5.h"
#include "ui/Dialogs.h"
#include "ui/Dispatch.h"

using namespace vazod;
using namespace vazod::saidas;

namespace {

class StandInLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        host = dbe::Engine::Instance().Connect("sqlite:" + hostdb::test::FixtureDir().string());
        database.SetDatabaseName("Data_Base");
        database.AdoptHandle(host);
    }
    void TearDown() override {
        database.Close();
        dbe::Engine::Instance().Disconnect(host);
    }
    // Searches `text` with the dialog's preset column and operator; the rows' first
    // column, or the accepted value alone.
    std::vector<std::string> Search(const std::string &sql, int defaultOperator, const char *text) {
        std::vector<std::string> rows;
        script.OnNextWindow([&](QWidget *) {
            F.Word_Search->setText(QString::fromUtf8(text));
            ui::Dispatch([&] { F.B_Localiza->Click(); });
            if (!F.isVisible()) return;
            for (F.Query.First(); !F.Query.Eof(); F.Query.Next())
                rows.push_back(F.Query.Fields[0].AsString());
            F.B_Cancela->Click();
        });
        const core::Variant accepted = F.Open(sql, 1, 2, defaultOperator, pgWordSearch, "");
        if (!accepted.IsNull()) rows.push_back("accepted " + accepted.AsString());
        return rows;
    }

    vazod_dbe_conn *host = nullptr;
    db::TDatabase database;
    ui::DialogScript script;
    TF_PesquisaGlobal5 F;
};

TEST_F(StandInLookup, TheRegistersListsSearchOnTheStandIn) {
    const std::string cfop =
        "select distinct TRUNC(codigo_natureza_operacao) CFOP, nome \"Descrição\", 'Entrada' "
        "\"Operação\" "
        "from zarav_oza.natureza_operacao where ativo = 1 and operacao = 'S' order by CFOP";
    const std::vector<std::string> vendas = Search(cfop, 1, "venda de bem");
    EXPECT_EQ(vendas, (std::vector<std::string>{"5551", "6551"}));

    const std::string categorias = "select z.* from (select c.sequencial_categoria_pedido "
                                   "\"Código\", c.descricao \"Descrição\" "
                                   "from rivav_udo.categoria_pedido c) z order by \"Código\"";
    EXPECT_EQ(Search(categorias, 2, "entrega futura"), std::vector<std::string>{"accepted 2"});

    const std::string estados =
        "select * from (select e.uf \"UF\", e.nome \"Nome\" from zarav_oza.estado e)";
    EXPECT_EQ(Search(estados, 3, "paraná"), std::vector<std::string>{}); // only a-z change case
    EXPECT_EQ(Search(estados, 3, "PARANÁ"), std::vector<std::string>{"accepted PR"});
    EXPECT_TRUE(script.Messages().empty()) << script.LastMessage();
}

} // namespace
