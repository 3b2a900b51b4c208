// TF_PesquisaGlobal (the caller's statement with a bound WordSearch, GetResults) and
// OrdenaGrid, its title-click sort that cycles ascending and descending.
#include <gtest/gtest.h>

#include <QTest>

#include "LookupTestSupport.h"
#include "QtTestEnvironment.h"
#include "lookups/C_PesquisaGlobal.h"
#include "ui/Dialogs.h"
#include "ui/Dispatch.h"

using namespace vazod;
using namespace vazod::saidas;
using vazod::saidas::test::GridColumn;
using vazod::saidas::test::GridNumbers;

namespace {

const char *const kSearchSql =
    "select codigo_natureza_operacao CFOP, nome \"Descrição\" "
    "from zarav_oza.natureza_operacao where operacao = 'S' and upper(nome) like :WordSearch";

class PesquisaGlobal : public vazod::saidas::test::LookupDb {
  protected:
    void Prepare(const char *sql, int resultField, bool wordSearch) {
        F.Query.SQL.SetText(sql);
        F.ResultField = resultField;
        F.WordSearch = wordSearch;
    }
    void Search(QRadioButton *mode, const char *text) {
        mode->setChecked(true);
        F.Word_Search->setText(QString::fromUtf8(text));
        QTest::keyClick(F.Word_Search, Qt::Key_Return); // the panel's menu: search, then the grid
    }

    ui::DialogScript script;
    TF_PesquisaGlobal F;
};

TEST_F(PesquisaGlobal, TheSearchTextIsBoundWithTheChosenMode) {
    Prepare(kSearchSql, 1, true);
    F.Word_Search->setText("left from before");
    script.OnNextWindow([&](QWidget *) {
        EXPECT_TRUE(F.Word_Search->text().isEmpty());
        EXPECT_EQ(F.focusWidget(), F.Word_Search);
        EXPECT_TRUE(F.Pesquisar1->isEnabled());
        EXPECT_EQ(GridNumbers(F, 0).size(), 11u); // "%%": every row
        Search(F.RadioButton2, "venda");
        EXPECT_EQ(F.Query.ParamByName("WordSearch").AsString(), "VENDA%");
        EXPECT_EQ(GridNumbers(F, 0), (std::vector<int>{5101, 5102, 5405, 5999}));
        EXPECT_EQ(F.focusWidget(), F.DBGrid1);
        Search(F.RadioButton3, " isenta ");
        EXPECT_EQ(GridNumbers(F, 0), (std::vector<int>{5556, 5949}));
        Search(F.RadioButton1, "conserto d'"); // one row: no acceptance by itself
        EXPECT_EQ(GridNumbers(F, 0), std::vector<int>{5915});
        EXPECT_TRUE(F.isVisible());
        QTest::keyClick(F.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(F.Open().AsInteger(), 5915);
    EXPECT_EQ(F.GetResults(2).AsString(), "Remessa p/ conserto d'água");
    EXPECT_EQ(F.GetResults(1).AsInteger(), 5915);
    EXPECT_FALSE(F.Query.Active());
    EXPECT_EQ(F.Query.SQL.Text(), std::string(kSearchSql) + "\n"); // the statement is the caller's
}

TEST_F(PesquisaGlobal, ACancelledCallKeepsTheResultsOfTheLastAcceptedOne) {
    EXPECT_TRUE(F.GetResults(1).IsNull()); // nothing accepted yet
    Prepare(kSearchSql, 2, true);
    script.OnNextWindow([&](QWidget *) { F.B_OK->Click(); });
    EXPECT_EQ(F.Open().AsString(), "Venda de produção do estabelecimento");
    script.OnNextWindow([&](QWidget *) {
        QTest::keyClick(F.DBGrid1, Qt::Key_Down);
        QTest::keyClick(F.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(F.Open().IsNull());
    EXPECT_EQ(F.GetResults(1).AsInteger(), 5101);
    EXPECT_EQ(F.GetResults(2).AsString(), "Venda de produção do estabelecimento");
    EXPECT_TRUE(F.GetResults(0).IsNull());
    EXPECT_TRUE(F.GetResults(3).IsNull());
}

TEST_F(PesquisaGlobal, WithoutWordSearchThePanelIsHidden) {
    Prepare("select uf \"UF\", nome \"Nome\" from (select 'SP' uf, 'São Paulo' nome from dual)", 1,
            false);
    script.OnNextWindow([&](QWidget *) {
        EXPECT_TRUE(F.Panel1->isHidden());
        EXPECT_FALSE(F.Pesquisar1->isEnabled());
        EXPECT_EQ(F.focusWidget(), F.DBGrid1);
        F.DBGrid1->DblClick();
    });
    EXPECT_EQ(F.Open().AsString(), "SP");
}

TEST_F(PesquisaGlobal, TitleClickSortsThroughOrdenaGrid) {
    Prepare(kSearchSql, 1, true);
    script.OnNextWindow([&](QWidget *) {
        Search(F.RadioButton2, "venda");
        F.DBGrid1->TitleClick(0);
        EXPECT_EQ(GridNumbers(F, 0), (std::vector<int>{5101, 5102, 5405, 5999}));
        F.DBGrid1->TitleClick(0);
        EXPECT_EQ(GridNumbers(F, 0), (std::vector<int>{5999, 5405, 5102, 5101}));
        F.B_Cancela->Click();
    });
    F.Open();
}

// OrdenaGrid on a grid of its own.
class Ordena : public vazod::saidas::test::LookupDb {
  protected:
    void Open(const std::string &sql) {
        query.DatabaseName = "Data_Base";
        query.SQL.SetText(sql);
        if (query.Params().FindParam("WordSearch") != nullptr)
            query.ParamByName("WordSearch").SetAsString("VENDA%");
        query.Open();
    }
    void Click(int column) {
        ui::Dispatch([&] { OrdenaGrid(grid, grid.Columns(column)); });
    }
    std::string Text() const { return query.SQL.Text(); }

    ui::DialogScript script;
    db::TQuery query;
    db::TDataSource source{&query};
    ui::TDBGrid grid{nullptr, "DBGrid1"};
    void SetUp() override {
        LookupDb::SetUp();
        grid.SetDataSource(&source);
    }
    void TearDown() override {
        grid.SetDataSource(nullptr);
        LookupDb::TearDown();
    }
};

TEST_F(Ordena, CyclesAscendingDescendingAndKeepsTheConditionAndItsParameter) {
    Open(std::string(kSearchSql) + "\norder by nome");
    const std::string head =
        "select codigo_natureza_operacao CFOP, nome \"Descrição\" "
        "from zarav_oza.natureza_operacao  where operacao = 'S' and upper(nome) like :WordSearch";
    Click(0);
    EXPECT_EQ(Text(), head + " order by \"CFOP\" ASC /* ORDER ASC */\n");
    EXPECT_EQ(GridNumbers(grid, 0),
              (std::vector<int>{5101, 5102, 5405, 5999})); // the parameter kept its value
    // Each rewrite keeps the blank before "where" and adds its own: harmless.
    const auto endsWith = [this](const std::string &tail) {
        const std::string text = Text();
        return text.size() >= tail.size() &&
               text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    Click(0);
    EXPECT_TRUE(endsWith(" where operacao = 'S' and upper(nome) like :WordSearch order by \"CFOP\" "
                         "DESC /* ORDER DESC */\n"))
        << Text();
    EXPECT_EQ(GridNumbers(grid, 0), (std::vector<int>{5999, 5405, 5102, 5101}));
    Click(0);
    EXPECT_TRUE(endsWith(" order by \"CFOP\" ASC /* ORDER ASC */\n")) << Text();
    EXPECT_EQ(GridNumbers(grid, 0), (std::vector<int>{5101, 5102, 5405, 5999}));
    Click(1); // another column starts ascending
    EXPECT_TRUE(endsWith(" like :WordSearch order by \"Descrição\" ASC /* ORDER ASC */\n"))
        << Text();
    EXPECT_EQ(GridColumn(grid, 1).front(), "Venda ST");
    EXPECT_TRUE(script.Messages().empty()) << script.LastMessage();
}

TEST_F(Ordena, AStatementWithoutConditionOrOrderGainsTheOrderAfterItsLastLine) {
    Open("select codigo_natureza_operacao CFOP\nfrom zarav_oza.natureza_operacao");
    Click(0);
    EXPECT_EQ(Text(), "select codigo_natureza_operacao CFOP\r\nfrom zarav_oza.natureza_operacao\r\n"
                      " order by \"CFOP\" ASC /* ORDER ASC */\n");
    EXPECT_EQ(GridNumbers(grid, 0).front(), 1102);
}

TEST_F(Ordena, AnOrderOnExactlyTheClickedColumnIsDropped) {
    Open("select codigo_natureza_operacao CFOP from zarav_oza.natureza_operacao order by \"CFOP\"");
    Click(0);
    EXPECT_EQ(Text(), "select codigo_natureza_operacao CFOP from zarav_oza.natureza_operacao \n");
    EXPECT_TRUE(query.Active());
}

TEST_F(Ordena, DoubleQuotesInTheColumnNameAreDoubled) {
    Open("select nome \"Nome \"\"X\"\"\" from zarav_oza.natureza_operacao");
    ASSERT_EQ(grid.Columns(0).FieldName(), "Nome \"X\"");
    Click(0);
    EXPECT_NE(Text().find(" order by \"Nome \"\"X\"\"\" ASC /* ORDER ASC */"), std::string::npos);
    EXPECT_EQ(GridColumn(grid, 0).front(), "Compra para comercialização");
}

TEST_F(Ordena, ARefusedStatementIsUndoneAfterTheMessage) {
    // The first "where" counts wherever it stands, here inside a literal.
    const std::string sql = "select 'somewhere' lugar, nome from zarav_oza.natureza_operacao";
    Open(sql);
    Click(1);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].Text, "Erro no filtro!");
    EXPECT_EQ(script.Messages()[0].Type, ui::TMsgDlgType::mtError);
    EXPECT_EQ(Text(), sql + "\n");
    EXPECT_TRUE(query.Active());
    EXPECT_EQ(GridColumn(grid, 1).size(), 12u);
}

} // namespace
