// TF_PesquisaGlobal2: what differs from TF_PesquisaGlobal5.
#include <gtest/gtest.h>

#include <QTest>

#include "LookupTestSupport.h"
#include "QtTestEnvironment.h"
#include "lookups/C_PesquisaGlobal2.h"
#include "lookups/SearchCondition.h"
#include "ui/Dialogs.h"

using namespace vazod;
using namespace vazod::saidas;
using vazod::saidas::test::GridNumbers;
using vazod::saidas::test::kCfopSql;
using vazod::saidas::test::LinesStartingWith;

namespace {

class PesquisaGlobal2 : public vazod::saidas::test::LookupDb {
  protected:
    ui::DialogScript script;
    TF_PesquisaGlobal2 F;
};

TEST_F(PesquisaGlobal2, OperatorsStartWithContendoAndTheStatementHasNoOrder) {
    std::vector<std::string> lines;
    script.OnNextWindow([&](QWidget *) {
        lines = F.Query.SQL.Lines();
        EXPECT_EQ(F.ComboBox2->itemText(0), "Contendo");
        EXPECT_EQ(F.ComboBox2->currentText(), "Contendo");
        EXPECT_EQ(F.ComboBox1->currentText(), "Descrição");
        EXPECT_EQ(F.focusWidget(), F.Word_Search);
        EXPECT_TRUE(F.B_Pesquisa->isEnabled());
    });
    F.Open(kCfopSql, 1, 2, 1, pgWordSearch);
    EXPECT_EQ(lines, (std::vector<std::string>{"SELECT * FROM (", kCfopSql, ")", kWhereMarker,
                                               kOrderByMarker}));
    EXPECT_EQ(F.Caption(), "Pesquisa ");
}

TEST_F(PesquisaGlobal2, OneFoundRowWaitsForTheUserAndEnterSearchesOnce) {
    db::TDataSource probe(&F.Query);
    int openings = 0;
    probe.AddStateChangeListener([&] { openings += F.Query.Active() ? 1 : 0; });
    script.OnNextWindow([&](QWidget *) {
        F.Word_Search->setText("bonifica");
        openings = 0;
        QTest::keyClick(F.Word_Search, Qt::Key_Return);
        EXPECT_EQ(openings, 1);
        EXPECT_TRUE(F.isVisible());
        EXPECT_EQ(GridNumbers(F, 0), std::vector<int>{5910});
        EXPECT_EQ(F.focusWidget(), F.DBGrid1);
        QTest::keyClick(F.DBGrid1, Qt::Key_Return); // Enter in the grid accepts
    });
    EXPECT_EQ(F.Open(kCfopSql, 1, 2, 1, pgWordSearch).AsInteger(), 5910);
}

TEST_F(PesquisaGlobal2, RowidIsShownAndOffered) {
    script.OnNextWindow([&](QWidget *) {
        EXPECT_EQ(F.ComboBox1->count(), 2);
        EXPECT_EQ(F.ComboBox1->currentText(), "ROWID");
        EXPECT_TRUE(F.DBGrid1->Columns(0).Visible());
    });
    F.Open("select rowid, nome from zarav_oza.natureza_operacao", 1, 1, 1, pgWordSearch);
}

TEST_F(PesquisaGlobal2, SingleStyleHidesThePanelAndItsButton) {
    script.OnNextWindow([&](QWidget *) {
        EXPECT_TRUE(F.Panel1->isHidden());
        EXPECT_TRUE(F.B_Pesquisa->isHidden());
        EXPECT_FALSE(F.Pesquisar1->isEnabled());
        EXPECT_EQ(F.focusWidget(), F.DBGrid1);
        F.DBGrid1->TitleClick(1); // the marker sort works here too
        EXPECT_EQ(F.Query.SQL.Lines().back(), "ORDER BY \"Descrição\"");
        QTest::keyClick(F.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(F.Open(kCfopSql, 1, 2, 1, pgSingle).IsNull());
}

} // namespace
