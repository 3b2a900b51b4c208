// TF_PesquisaGlobal5: the statement's marker lines, the search by column, operator
// and case mode, the single-row acceptance, title sorting, ROWID, keys and menus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "LookupTestSupport.h"
#include "QtTestEnvironment.h"
#include "core/Exceptions.h"
#include "lookups/C_PesquisaGlobal5.h"
#include "lookups/SearchCondition.h"
#include "ui/Dialogs.h"
#include "ui/Dispatch.h"

using namespace vazod;
using namespace vazod::saidas;
using vazod::saidas::test::GridColumn;
using vazod::saidas::test::GridNumbers;
using vazod::saidas::test::kCfopSql;
using vazod::saidas::test::LinesStartingWith;

namespace {

enum class Mode { Maiusculas, Minusculas, Identico };

class PesquisaGlobal5 : public vazod::saidas::test::LookupDb {
  protected:
    // What a search in an open lookup led to: accepted at once, or the rows shown.
    struct Outcome {
        bool accepted = false;
        core::Variant result;
        std::vector<int> rows;
    };

    QRadioButton *Radio(Mode mode) const {
        return mode == Mode::Maiusculas   ? F.RadioMaiuscula
               : mode == Mode::Minusculas ? F.RadioMinuscula
                                          : F.RadioIdentico;
    }
    void Fill(const std::string &column, const std::string &op, Mode mode,
              const std::string &text) {
        F.ComboBox1->setCurrentText(QString::fromStdString(column));
        F.ComboBox2->setCurrentText(QString::fromStdString(op));
        Radio(mode)->setChecked(true);
        F.Word_Search->setText(QString::fromStdString(text));
    }
    void ClickLocalizar() {
        ui::Dispatch([this] { F.B_Localiza->Click(); });
    }
    Outcome Search(const std::string &column, const std::string &op, Mode mode,
                   const std::string &text) {
        Outcome out;
        out.accepted = true;
        script.OnNextWindow([&](QWidget *) {
            Fill(column, op, mode, text);
            ClickLocalizar();
            if (F.isVisible()) {
                out.accepted = false;
                out.rows = GridNumbers(F, 0);
                F.B_Cancela->Click();
            }
        });
        out.result = F.Open(kCfopSql, 1, 2, 1, pgWordSearch, "");
        return out;
    }

    ui::DialogScript script;
    TF_PesquisaGlobal5 F;
};

TEST_F(PesquisaGlobal5, OpenWrapsTheStatementInMarkerLinesAndPresetsTheChoosers) {
    std::vector<std::string> lines;
    QStringList columns;
    script.OnNextWindow([&](QWidget *) {
        lines = F.Query.SQL.Lines();
        for (int i = 0; i < F.ComboBox1->count(); ++i)
            columns << F.ComboBox1->itemText(i);
        EXPECT_EQ(F.ComboBox1->currentText(), "Descrição");
        EXPECT_EQ(F.ComboBox2->currentText(), "Finalizado");
        EXPECT_EQ(F.focusWidget(), F.Word_Search);
        EXPECT_EQ(F.Tag, 1);
        // Ordered by the description (byte order: "CódigoAX" before "Código_X").
        EXPECT_EQ(GridNumbers(F, 0),
                  (std::vector<int>{5934, 5933, 5929, 5949, 5556, 5910, 5915, 5405, 5102, 5101}));
        F.B_Cancela->Click();
    });
    EXPECT_TRUE(F.Open(kCfopSql, 1, 2, 2, pgWordSearch, "  Descrição\t").IsNull());
    EXPECT_EQ(lines, (std::vector<std::string>{"SELECT * FROM (", kCfopSql, ")", kWhereMarker,
                                               kOrderByMarker, "ORDER BY \"Descrição\""}));
    EXPECT_EQ(columns, (QStringList{"CFOP", "Descrição", "Operação"}));
    EXPECT_EQ(F.Caption(), "Pesquisa ");
    EXPECT_FALSE(F.Query.Active());
    EXPECT_EQ(script.Windows(), std::vector<std::string>{"F_PesquisaGlobal5"});
}

// Each operator and case mode, through Predicado into the condition line.
TEST_F(PesquisaGlobal5, SearchByOperatorAndCaseMode) {
    struct Case {
        const char *column, *op;
        Mode mode;
        const char *text;
        std::vector<int> rows; // one row: accepted at once
    };
    const std::vector<Case> cases = {
        {"Descrição", "Iniciado", Mode::Maiusculas, "venda", {5101, 5102, 5405}},
        {"Descrição", "Finalizado", Mode::Maiusculas, "isenta", {5556, 5949}},
        {"Descrição", "Contendo", Mode::Maiusculas, "remessa", {5910, 5915}},
        {"Descrição", "=", Mode::Maiusculas, "venda st", {5405}},
        {"Descrição", "<", Mode::Maiusculas, "L", {5933, 5934}},
        {"Descrição", "<=", Mode::Identico, "Código_X", {5933, 5934}},
        {"Descrição", ">", Mode::Maiusculas, "REMESSA P", {5101, 5102, 5405, 5915}},
        {"Descrição", ">=", Mode::Minusculas, "VENDA ST", {5405}},
        {"Descrição",
         "<>",
         Mode::Maiusculas,
         "venda st",
         {5101, 5102, 5556, 5910, 5915, 5929, 5933, 5934, 5949}},
        // Only a to z change case in the value; the database's Upper/Lower change
        // the column's accented letters too.
        {"Descrição", "Iniciado", Mode::Maiusculas, "lanç", {}},
        {"Descrição", "Iniciado", Mode::Maiusculas, "LANÇ", {5929}},
        {"Descrição", "Iniciado", Mode::Minusculas, "LANÇ", {}},
        {"Descrição", "Iniciado", Mode::Minusculas, "lanç", {5929}},
        {"Descrição", "Contendo", Mode::Identico, "venda", {}}, // LIKE is case-sensitive
        {"Descrição", "Iniciado", Mode::Identico, "Venda", {5101, 5102, 5405}},
        // A quote matches itself; a typed % or _ is a wildcard; a backslash is plain text.
        {"Descrição", "Contendo", Mode::Maiusculas, "conserto d'", {5915}},
        {"Descrição", "Contendo", Mode::Maiusculas, "100%", {5556, 5949}},
        {"Descrição", "Contendo", Mode::Maiusculas, "o_x", {5933, 5934}},
        {"Descrição", "Iniciado", Mode::Maiusculas, "%isenta", {5556, 5949}},
        {"Descrição", "Contendo", Mode::Maiusculas, "\\", {}},
        // An empty text matches every row whose column is not NULL.
        {"Descrição",
         "Contendo",
         Mode::Maiusculas,
         "",
         {5101, 5102, 5405, 5556, 5910, 5915, 5929, 5933, 5934, 5949}},
        // A number column: with a case mode the text the function makes of it.
        {"CFOP", "=", Mode::Maiusculas, "5102", {5102}},
        {"CFOP", "=", Mode::Identico, "5102", {5102}}, // the database converts the literal
        {"CFOP", ">", Mode::Identico, "5900", {5910, 5915, 5929, 5933, 5934, 5949}},
        {"CFOP", "Iniciado", Mode::Identico, "59", {5910, 5915, 5929, 5933, 5934, 5949}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.op + " '" + c.text + "' mode " +
                     std::to_string(static_cast<int>(c.mode)));
        const Outcome out = Search(c.column, c.op, c.mode, c.text);
        if (c.rows.size() == 1) {
            EXPECT_TRUE(out.accepted);
            EXPECT_EQ(out.result.AsInteger(), c.rows.front());
        } else {
            EXPECT_FALSE(out.accepted);
            EXPECT_TRUE(out.result.IsNull());
            EXPECT_EQ(out.rows, c.rows);
        }
    }
    EXPECT_TRUE(script.Messages().empty()) << script.LastMessage();
}

TEST_F(PesquisaGlobal5, SearchingAgainReplacesTheConditionLine) {
    script.OnNextWindow([&](QWidget *) {
        Fill("Descrição", "Iniciado", Mode::Maiusculas, "venda");
        ClickLocalizar();
        Fill("Descrição", "Contendo", Mode::Maiusculas, "remessa");
        ClickLocalizar();
        EXPECT_EQ(LinesStartingWith(F.Query, "WHERE "), 1);
        EXPECT_EQ(LinesStartingWith(F.Query, kWhereMarker), 1);
        EXPECT_EQ(LinesStartingWith(F.Query, kOrderByMarker), 1);
        const std::vector<std::string> &lines = F.Query.SQL.Lines();
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[4], "WHERE Upper(\"Descrição\") LIKE '%REMESSA%' ");
        EXPECT_EQ(GridNumbers(F, 0), (std::vector<int>{5910, 5915}));
        F.B_Cancela->Click();
    });
    F.Open(kCfopSql, 1, 2, 1, pgWordSearch, "");
}

TEST_F(PesquisaGlobal5, OneRowIsAcceptedMoreRowsOrNoneKeepTheWindowOpen) {
    script.OnNextWindow([&](QWidget *) {
        Fill("Descrição", "Contendo", Mode::Maiusculas, "a");
        ClickLocalizar(); // many rows: the grid sits on the first one
        EXPECT_TRUE(F.isVisible());
        EXPECT_EQ(F.Query.RecNo(), 1);
        EXPECT_EQ(F.DBGrid1->currentIndex().row(), 0);
        Fill("Descrição", "Contendo", Mode::Maiusculas, "nada disso");
        ClickLocalizar();
        EXPECT_TRUE(F.isVisible());
        EXPECT_EQ(F.DBGrid1->LoadedRowCount(), 0);
        Fill("Descrição", "Contendo", Mode::Maiusculas, "bonifica");
        ClickLocalizar();
        EXPECT_FALSE(F.isVisible());
    });
    EXPECT_EQ(F.Open(kCfopSql, 1, 2, 1, pgWordSearch, "").AsInteger(), 5910);
    EXPECT_FALSE(F.Query.Active());
}

TEST_F(PesquisaGlobal5, TitleClickSortsAscendingAndKeepsTheCondition) {
    script.OnNextWindow([&](QWidget *) {
        Fill("Descrição", "Contendo", Mode::Maiusculas, "venda");
        ClickLocalizar();
        F.DBGrid1->TitleClick(1);
        const std::vector<std::string> sorted = {"Venda ST", "Venda de mercadoria adquirida",
                                                 "Venda de produção do estabelecimento"};
        EXPECT_EQ(GridColumn(F, 1), sorted);
        EXPECT_EQ(LinesStartingWith(F.Query, "WHERE Upper(\"Descrição\") LIKE '%VENDA%'"), 1);
        F.DBGrid1->TitleClick(1); // the same title again: the same order
        EXPECT_EQ(GridColumn(F, 1), sorted);
        EXPECT_EQ(F.Query.SQL.Lines().back(), "ORDER BY \"Descrição\"");
        EXPECT_EQ(LinesStartingWith(F.Query, "ORDER BY "), 1);
        // A later search keeps the order.
        Fill("Descrição", "Contendo", Mode::Maiusculas, "e");
        ClickLocalizar();
        const std::vector<std::string> rows = GridColumn(F, 1);
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
        EXPECT_EQ(F.Query.SQL.Lines().back(), "ORDER BY \"Descrição\"");
        F.B_Cancela->Click();
    });
    F.Open(kCfopSql, 1, 2, 1, pgWordSearch, "CFOP");
    EXPECT_TRUE(script.Messages().empty()) << script.LastMessage();
}

TEST_F(PesquisaGlobal5, RowidIsHiddenAndNotOfferedButCounted) {
    const char *sql = "select rowid, codigo_natureza_operacao CFOP, nome \"Descrição\" "
                      "from zarav_oza.natureza_operacao where operacao = 'S' and ativo = 1";
    script.OnNextWindow([&](QWidget *) {
        ASSERT_EQ(F.ComboBox1->count(), 2);
        EXPECT_EQ(F.ComboBox1->itemText(0), "CFOP");
        EXPECT_EQ(F.ComboBox1->currentText(), "Descrição"); // DefaultField 3 counts ROWID
        ASSERT_EQ(F.DBGrid1->ColumnCount(), 3);
        EXPECT_FALSE(F.DBGrid1->Columns(0).Visible());
        F.DBGrid1->TitleClick(2); // ROWID stays hidden on every opening
        EXPECT_FALSE(F.DBGrid1->Columns(0).Visible());
        Fill("Descrição", "Iniciado", Mode::Maiusculas, "venda");
        ClickLocalizar();
        EXPECT_FALSE(F.DBGrid1->Columns(0).Visible());
        F.B_OK->Click();
    });
    const core::Variant rowid = F.Open(sql, 1, 3, 1, pgWordSearch, "");
    EXPECT_FALSE(rowid.IsNull()); // ResultField 1 is ROWID
}

TEST_F(PesquisaGlobal5, CancelAndANullColumnBothGiveNull) {
    const char *sql =
        "select codigo_natureza_operacao CFOP, null \"Nada\" from zarav_oza.natureza_operacao";
    script.OnNextWindow([&](QWidget *) { F.B_Cancela->Click(); });
    EXPECT_TRUE(F.Open(sql, 1, 1, 1, pgWordSearch, "").IsNull());
    script.OnNextWindow([&](QWidget *) { F.B_OK->Click(); });
    EXPECT_TRUE(F.Open(sql, 2, 1, 1, pgWordSearch, "").IsNull());
    script.OnNextWindow([&](QWidget *) { F.close(); }); // the title bar's close button
    EXPECT_TRUE(F.Open(sql, 1, 1, 1, pgWordSearch, "").IsNull());
}

TEST_F(PesquisaGlobal5, SingleStyleHidesTheSearchAndFocusesTheGrid) {
    script.OnNextWindow([&](QWidget *) {
        EXPECT_TRUE(F.Panel1->isHidden());
        EXPECT_TRUE(F.B_Localiza->isHidden());
        EXPECT_FALSE(F.Pesquisar1->isEnabled());
        EXPECT_EQ(F.Tag, 0);
        EXPECT_EQ(F.focusWidget(), F.DBGrid1);
        QTest::keyClick(F.DBGrid1, Qt::Key_F3); // no search
        EXPECT_EQ(LinesStartingWith(F.Query, "WHERE "), 0);
        QTest::keyClick(F.DBGrid1, Qt::Key_Down);
        QTest::keyClick(F.DBGrid1, Qt::Key_Return); // accepts the row under the cursor
    });
    EXPECT_EQ(F.Open(kCfopSql, 1, 2, 1, pgSingle, "").AsInteger(), 5102);
    // The next call with the search panel shows it again.
    script.OnNextWindow([&](QWidget *) {
        EXPECT_FALSE(F.Panel1->isHidden());
        EXPECT_FALSE(F.B_Localiza->isHidden());
        EXPECT_TRUE(F.Pesquisar1->isEnabled());
    });
    F.Open(kCfopSql, 1, 2, 1, pgWordSearch, "");
}

TEST_F(PesquisaGlobal5, EnterInTheSearchBoxSearchesOnceAndOtherKeysRunTheMenus) {
    db::TDataSource probe(&F.Query);
    int openings = 0;
    probe.AddStateChangeListener([&] { openings += F.Query.Active() ? 1 : 0; });
    script.OnNextWindow([&](QWidget *) {
        Fill("Descrição", "Contendo", Mode::Maiusculas, "remessa");
        openings = 0;
        QTest::keyClick(F.Word_Search, Qt::Key_Return);
        EXPECT_EQ(openings, 1);
        EXPECT_TRUE(F.isVisible());                // two rows: no OK
        EXPECT_EQ(F.focusWidget(), F.Word_Search); // ended silently: the focus stays
        F.Word_Search->setText("nada disso");
        QTest::keyClick(F.Word_Search, Qt::Key_F3); // the window's menu: search only
        EXPECT_EQ(openings, 2);
        EXPECT_EQ(F.focusWidget(), F.Word_Search);
        F.Word_Search->clear(); // an empty text is a search too
        EXPECT_FALSE(F.B_Localiza->isEnabled());
        QTest::keyClick(F.Word_Search, Qt::Key_Return);
        EXPECT_EQ(openings, 3);
        EXPECT_EQ(F.DBGrid1->LoadedRowCount(), 10);
        EXPECT_EQ(F.focusWidget(), F.Word_Search);
        F.Word_Search->setText("zzz");
        EXPECT_TRUE(F.B_Localiza->isEnabled());
        QTest::keyClick(F.Word_Search, Qt::Key_Return); // no rows: the focus goes to the grid
        EXPECT_EQ(F.focusWidget(), F.DBGrid1);
        QTest::keyClick(F.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(F.Open(kCfopSql, 1, 2, 1, pgWordSearch, "").IsNull());
    EXPECT_EQ(openings, 4);
}

TEST_F(PesquisaGlobal5, ControlsKeepTheirStateBetweenCalls) {
    script.OnNextWindow([&](QWidget *) {
        Fill("CFOP", "Contendo", Mode::Identico, "59");
        F.DBGrid1->DblClick(); // accepts the first row
    });
    EXPECT_EQ(F.Open(kCfopSql, 1, 2, 1, pgWordSearch, "").AsInteger(), 5101);
    script.OnNextWindow([&](QWidget *) {
        EXPECT_EQ(F.Word_Search->text(), "59");
        EXPECT_EQ(F.Word_Search->selectedText(), "59");
        EXPECT_TRUE(F.B_Localiza->isEnabled());
        EXPECT_TRUE(F.RadioIdentico->isChecked());
        EXPECT_EQ(F.ComboBox1->currentText(),
                  "Descrição"); // DefaultField and DefaultOperator reset these
        EXPECT_EQ(F.ComboBox2->currentText(), "Contendo");
        EXPECT_EQ(LinesStartingWith(F.Query, "WHERE "), 0); // a fresh statement
    });
    F.Open(kCfopSql, 1, 2, 3, pgWordSearch, "");
}

TEST_F(PesquisaGlobal5, ARefusedConditionGoesToTheErrorHandlerAndTheCursorComesBack) {
    script.OnNextWindow([&](QWidget *) {
        F.ComboBox2->setCurrentIndex(-1); // no operator: the database refuses the condition
        F.Word_Search->setText("venda");
        ClickLocalizar();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(script.Messages().size(), 1u);
        EXPECT_TRUE(F.isVisible());
    });
    F.Open(kCfopSql, 1, 2, 1, pgWordSearch, "");
}

TEST_F(PesquisaGlobal5, DatabaseErrorsReachTheCaller) {
    EXPECT_THROW(F.Open("select * from zarav_oza.nao_existe", 1, 1, 1, pgWordSearch, ""),
                 core::EDatabaseError);
    EXPECT_FALSE(F.isVisible());
    script.OnNextWindow([&](QWidget *) { F.B_OK->Click(); });
    EXPECT_THROW(F.Open(kCfopSql, 9, 2, 1, pgWordSearch, ""), core::EDatabaseError); // no column 9
    EXPECT_FALSE(F.Query.Active());
}

} // namespace
