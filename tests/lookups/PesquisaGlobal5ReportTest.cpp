// TF_PesquisaGlobal5Report: ticking rows in the query's cache, the bulk buttons, the
// active/inactive filter, the list it returns, its parameters' reset, and Open's
// failures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include "LookupTestSupport.h"
#include "QtTestEnvironment.h"
#include "lookups/C_PesquisaGlobal5Report.h"
#include "lookups/SearchCondition.h"
#include "ui/Dialogs.h"
#include "ui/Dispatch.h"
#include "ui/data/PopupMenu.h"

using namespace vazod;
using namespace vazod::saidas;
using vazod::saidas::test::LinesStartingWith;
using List = std::vector<std::string>;

namespace {

// SEL, the outputs' CFOP and description, the flag: ten active rows and 5999 inactive.
const char *const kMultiSql =
    "select 0 SEL, codigo_natureza_operacao CFOP, nome \"Descrição\", ativo "
    "from zarav_oza.natureza_operacao where operacao = 'S' order by CFOP";

class PesquisaGlobal5Report : public vazod::saidas::test::LookupDb {
  protected:
    ui::TcxGridDBTableView &View() { return *F.cxGrid1DBTableView1; }
    // The CFOPs in the grid, in display order.
    std::vector<int> Shown() {
        std::vector<int> cfops;
        for (int row = 0; row < View().RowCount(); ++row)
            cfops.push_back(View().Text(View().RecordOfRow(row), 1).toInt());
        return cfops;
    }
    // The display row of a CFOP; -1 when not shown.
    int RowOf(int cfop) {
        for (int row = 0; row < View().RowCount(); ++row)
            if (View().Text(View().RecordOfRow(row), 1).toInt() == cfop) return row;
        return -1;
    }
    // A mouse click on the check box of a CFOP's row.
    void Tick(int cfop) {
        const int row = RowOf(cfop);
        ASSERT_GE(row, 0) << cfop;
        const QRect cell = View().visualRect(View().model()->index(row, 0));
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, cell.center());
    }
    std::vector<int> Ticked() {
        std::vector<int> cfops;
        for (int row = 0; row < View().RowCount(); ++row)
            if (View().Text(View().RecordOfRow(row), 0) == "1")
                cfops.push_back(View().Text(View().RecordOfRow(row), 1).toInt());
        std::sort(cfops.begin(), cfops.end());
        return cfops;
    }
    void Click(ui::TSpeedButton *button) {
        ui::Dispatch([button] { button->Click(); });
    }
    void Multi(const char *sql = kMultiSql) {
        F.parametrosPesquisa.Sql = sql;
        F.parametrosPesquisa.utilizaMultiplasSelecao = true;
    }
    static void ExpectReset(const TParametrosPesquisa &p) {
        EXPECT_EQ(p.Sql, "");
        EXPECT_EQ(p.ResultField.AsInteger(), 1);
        EXPECT_EQ(p.DefaultField.AsInteger(), 2);
        EXPECT_EQ(p.DefaultOperator.AsInteger(), 3);
        EXPECT_EQ(p.nomeCampoAtivo, "");
        EXPECT_EQ(p.Style, pgWordSearch);
        EXPECT_FALSE(p.utilizaMultiplasSelecao);
    }

    ui::DialogScript script;
    TF_PesquisaGlobal5Report F;
};

TEST_F(PesquisaGlobal5Report, StartsWithTheDefaultParametersAndTheWindowOfTheStoredDefinition) {
    ExpectReset(F.parametrosPesquisa);
    EXPECT_EQ(F.Caption(), "Pesquisa ");
    EXPECT_EQ(F.ComboBox2->count(), 9);
    EXPECT_EQ(View().ColumnCount(), 11);
    EXPECT_TRUE(F.chkAtivos->isChecked());
    EXPECT_FALSE(F.chkInativos->isChecked());
    EXPECT_FALSE(F.B_Localiza->isEnabled());
}

TEST_F(PesquisaGlobal5Report, TickedRowsComeBackInTheStatementsOrderWhateverTheGridsOrder) {
    Multi();
    script.OnNextWindow([&](QWidget *) {
        // The show step searched: active rows only, the flag column not offered.
        EXPECT_EQ(F.Query.SQL.Lines().back(), " AND ATIVO = 1 ");
        EXPECT_EQ(Shown(),
                  (std::vector<int>{5101, 5102, 5405, 5556, 5910, 5915, 5929, 5933, 5934, 5949}));
        EXPECT_EQ(F.ComboBox1->count(), 2); // CFOP, Descrição
        EXPECT_EQ(F.ComboBox1->currentText(), "Descrição");
        EXPECT_EQ(F.ComboBox2->currentText(), "Contendo");
        EXPECT_FALSE(F.pnlMultiplasSelecao->isHidden());
        EXPECT_FALSE(View().isColumnHidden(0));
        EXPECT_FALSE(View().isColumnHidden(2));
        EXPECT_TRUE(View().isColumnHidden(3)); // ATIVO stays out of sight
        EXPECT_EQ(F.focusWidget(), F.Word_Search);
        View().sortByColumn(2, Qt::AscendingOrder); // by description
        EXPECT_EQ(Shown().front(), 5934);           // "CódigoAX"
        Tick(5949);
        Tick(5101);
        Tick(5102);
        Tick(5102); // unticked again
        View().setFocus();
        View().SetFocusedRow(RowOf(5405));
        QTest::keyClick(&View(), Qt::Key_Space); // the keyboard's tick
        QTest::keyClick(&View(), Qt::Key_Space); // and untick
        EXPECT_EQ(Ticked(), (std::vector<int>{5101, 5949}));
        QTest::keyClick(&View(), Qt::Key_Space);
        EXPECT_EQ(Ticked(), (std::vector<int>{5101, 5405, 5949}));
        QTest::keyClick(&View(), Qt::Key_Space);
        F.B_OK->Click();
    });
    const auto list = F.Open();
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, (List{"5101", "5949"}));
    ExpectReset(F.parametrosPesquisa);
    EXPECT_FALSE(F.Query.Active());
}

TEST_F(PesquisaGlobal5Report, BulkButtonsMarkEveryRowAndReturnToTheFocusedOne) {
    Multi();
    F.parametrosPesquisa.ResultField = core::Variant::FromInteger(2); // the description
    script.OnNextWindow([&](QWidget *) {
        View().SetFocusedRow(RowOf(5910));
        Click(F.b_SelecionarTodos);
        EXPECT_EQ(Ticked().size(), 10u);
        EXPECT_EQ(View().FocusedRow(), RowOf(5910));
        Tick(5405);
        Click(F.b_InverterSelecao);
        EXPECT_EQ(Ticked(), (std::vector<int>{5405}));
        Click(F.b_DesmarcarTodos);
        EXPECT_TRUE(Ticked().empty());
        Tick(5405);
        Tick(5556);
        EXPECT_EQ(View().FocusedRow(), RowOf(5556));
        F.B_OK->Click();
    });
    EXPECT_EQ(F.Open(), (List{"Venda ST", "Outra saída 1000 isenta"}));
}

TEST_F(PesquisaGlobal5Report, TheMarksLiveOnlyInTheCacheAndASearchOrAFilterChangeLosesThem) {
    Multi();
    script.OnNextWindow([&](QWidget *) {
        Tick(5101);
        F.Word_Search->setText("venda");
        F.Word_Search->setFocus();
        QTest::keyClick(F.Word_Search, Qt::Key_Return); // Localizar1: the search
        EXPECT_EQ(Shown(), (std::vector<int>{5101, 5102, 5405}));
        EXPECT_TRUE(Ticked().empty());
        EXPECT_EQ(F.focusWidget(), F.Word_Search); // several rows: it ended silently there
        Tick(5102);
        F.chkInativos->setChecked(true); // both: no flag condition
        EXPECT_EQ(F.Query.SQL.Lines().back(), "");
        EXPECT_EQ(Shown(), (std::vector<int>{5101, 5102, 5405, 5999}));
        EXPECT_TRUE(Ticked().empty());
        F.B_OK->Click(); // more than one row, none ticked: an empty list
    });
    const auto list = F.Open();
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->empty());
    // Nothing reached the table.
    db::TQuery check;
    check.DatabaseName = "Data_Base";
    check.SQL.Add("select count(*) N from zarav_oza.natureza_operacao");
    check.Open();
    EXPECT_EQ(check.FieldByName("N").AsInteger(), 12);
}

TEST_F(PesquisaGlobal5Report, TheFlagFilterAndItsMessage) {
    Multi();
    script.OnNextWindow([&](QWidget *) {
        F.Word_Search->setText("venda");
        F.chkInativos->setChecked(true);
        F.chkAtivos->setChecked(false); // inactive only: one row, accepted at once
    });
    // One row: every column of it, SEL first.
    EXPECT_EQ(F.Open(), (List{"0", "5999", "Venda inativa", "0"}));

    Multi();
    script.OnNextWindow([&](QWidget *) {
        // The show step ticked "Ativos" again, and untick "Inativos".
        EXPECT_TRUE(F.chkAtivos->isChecked());
        EXPECT_FALSE(F.chkInativos->isChecked());
        const auto before = F.Query.SQL.Lines();
        F.chkAtivos->setChecked(false);
        EXPECT_EQ(script.LastMessage(), "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
        EXPECT_EQ(script.Messages().back().Type, ui::TMsgDlgType::mtInformation);
        EXPECT_EQ(F.Query.SQL.Lines(), before); // no search
        QTest::keyClick(F.Word_Search, Qt::Key_Escape);
    });
    EXPECT_FALSE(F.Open().has_value());
    EXPECT_EQ(script.Messages().size(), 1u);
}

TEST_F(PesquisaGlobal5Report, InactiveRowsArePaintedRedAndTheFocusedRowWhiteOnNavy) {
    Multi();
    script.OnNextWindow([&](QWidget *) {
        F.chkInativos->setChecked(true);
        const auto colours = [&](int cfop, bool selected) {
            QColor font, brush(Qt::white);
            F.cxGrid1DBTableView1CustomDrawCell(View().RecordOfRow(RowOf(cfop)), selected, font,
                                                brush);
            return std::pair{font, brush};
        };
        EXPECT_EQ(colours(5999, false).first, QColor(Qt::red));
        EXPECT_EQ(colours(5101, false).first, QColor(Qt::black));
        EXPECT_EQ(colours(5999, true), (std::pair{QColor(Qt::white), QColor(10, 36, 106)}));
        // What the view paints: the red text of the inactive row.
        View().SetFocusedRow(RowOf(5101));
        const QRect cell = View().visualRect(View().model()->index(RowOf(5999), 2));
        const QImage image = View().viewport()->grab().toImage();
        bool red = false;
        for (int x = cell.left(); x < cell.right() && !red; ++x)
            for (int y = cell.top(); y < cell.bottom() && !red; ++y) {
                const QColor c = image.pixelColor(x, y);
                red = c.red() > 150 && c.green() < 90 && c.blue() < 90;
            }
        EXPECT_TRUE(red);
        F.B_Cancela->Click();
    });
    F.Open();
    // Without a flag column every row is black.
    F.parametrosPesquisa.Sql = "select codigo_natureza_operacao CFOP, nome from "
                               "zarav_oza.natureza_operacao";
    script.OnNextWindow([&](QWidget *) {
        EXPECT_TRUE(F.pnlAtivo->isHidden());
        QColor font, brush;
        F.cxGrid1DBTableView1CustomDrawCell(0, false, font, brush);
        EXPECT_EQ(font, QColor(Qt::black));
        F.B_Cancela->Click();
    });
    F.Open();
}

TEST_F(PesquisaGlobal5Report, SingleModeReturnsTheWholeAcceptedRow) {
    F.parametrosPesquisa.Sql = "select codigo_natureza_operacao CFOP, nome \"Descrição\", "
                               "operacao from zarav_oza.natureza_operacao order by CFOP";
    F.parametrosPesquisa.DefaultField = core::Variant::FromInteger(1);
    F.parametrosPesquisa.DefaultOperator = core::Variant::FromInteger(1);
    script.OnNextWindow([&](QWidget *) {
        EXPECT_TRUE(F.pnlMultiplasSelecao->isHidden());
        EXPECT_TRUE(F.pnlAtivo->isHidden());
        EXPECT_TRUE(View().isColumnHidden(0));
        for (int c = 1; c <= 3; ++c)
            EXPECT_FALSE(View().isColumnHidden(c)) << c;
        EXPECT_TRUE(View().isColumnHidden(4));
        EXPECT_EQ(F.ComboBox1->currentText(), "CFOP");
        EXPECT_EQ(F.ComboBox2->currentText(), "Iniciado");
        View().SetFocusedRow(RowOf(5405));
        View().doubleClicked(View().currentIndex()); // double click accepts
    });
    EXPECT_EQ(F.Open(), (List{"5405", "Venda ST", "S"}));
}

TEST_F(PesquisaGlobal5Report, CancelCloseBoxAndEscReturnNoneAndResetTheParameters) {
    const std::vector<std::function<void()>> ways = {
        [&] { F.B_Cancela->Click(); },
        [&] { F.close(); },
        [&] { QTest::keyClick(&View(), Qt::Key_Escape); },
    };
    for (const auto &way : ways) {
        Multi();
        F.parametrosPesquisa.nomeCampoAtivo = "ATIVO";
        script.OnNextWindow([&](QWidget *) {
            Tick(5101);
            way();
        });
        EXPECT_FALSE(F.Open().has_value());
        ExpectReset(F.parametrosPesquisa);
        EXPECT_FALSE(F.isVisible());
    }
}

TEST_F(PesquisaGlobal5Report, ColumnLimitsAndFailingStatementsMakeOpenReturnNone) {
    const std::string kOne =
        "from zarav_oza.natureza_operacao where codigo_natureza_operacao in (5101, 5102)";
    const std::string nine = "1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I";
    struct Case {
        bool multi;
        std::string sql;
        bool opens;
    };
    const Case cases[] = {
        {true, "select 0 SEL, " + nine + ", 1 ATIVO " + kOne, true},
        {true, "select 0 SEL, " + nine + ", 10 J, 1 ATIVO " + kOne, false},
        {false, "select " + nine + ", 1 ATIVO " + kOne, true},
        {false, "select " + nine + ", 10 J, 1 ATIVO " + kOne, false},
        {true, "select * from zarav_oza.nao_existe", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        F.parametrosPesquisa.Sql = c.sql;
        F.parametrosPesquisa.utilizaMultiplasSelecao = c.multi;
        bool shown = false;
        if (c.opens)
            script.OnNextWindow([&](QWidget *) {
                shown = true;
                for (int col = 1; col <= 9; ++col)
                    EXPECT_FALSE(View().isColumnHidden(col)) << col; // all nine shown
                F.B_Cancela->Click();
            });
        EXPECT_FALSE(F.Open().has_value());
        EXPECT_EQ(shown, c.opens);
        EXPECT_FALSE(F.isVisible());
        ExpectReset(F.parametrosPesquisa);
    }
}

TEST_F(PesquisaGlobal5Report, TheLettersAtivoAnywhereBringTheFilterOnAColumnNamedAtivo) {
    // No ATIVO column, only the letters in another name: every search fails, the
    // error goes to the application's handler and the window stays open.
    Multi("select 0 SEL, codigo_natureza_operacao CFOP, nome INATIVOS_NOME "
          "from zarav_oza.natureza_operacao");
    script.OnNextWindow([&](QWidget *) {
        EXPECT_FALSE(F.pnlAtivo->isHidden());
        EXPECT_EQ(F.parametrosPesquisa.nomeCampoAtivo, "ATIVO");
        EXPECT_EQ(script.Messages().size(), 1u); // the show step's search
        F.Word_Search->setFocus();
        QTest::keyClick(F.Word_Search, Qt::Key_F3);
        EXPECT_EQ(script.Messages().size(), 2u);
        EXPECT_TRUE(F.isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        F.B_Cancela->Click();
    });
    EXPECT_FALSE(F.Open().has_value());
}

TEST_F(PesquisaGlobal5Report, AFlagNameInLowerCaseIsNotRecognisedAmongTheColumns) {
    Multi();
    F.parametrosPesquisa.nomeCampoAtivo = "ativo";
    script.OnNextWindow([&](QWidget *) {
        EXPECT_FALSE(F.pnlAtivo->isHidden());
        EXPECT_EQ(F.ComboBox1->count(), 3); // CFOP, Descrição, ATIVO
        EXPECT_FALSE(View().isColumnHidden(3));
        EXPECT_EQ(F.Query.SQL.Lines().back(), " AND ativo = 1 ");
        F.B_Cancela->Click();
    });
    F.Open();
}

} // namespace
