// The table view of bound columns: a sorted display never moves the dataset's
// order, and the focused row is the dataset's current record both ways whatever the
// display order; columns bound by name, check boxes over "1"/"0".
#include <gtest/gtest.h>

#include <QTest>

#include "DbFixture.h"
#include "QtTestEnvironment.h"
#include "ui/data/GridDBTableView.h"

using namespace vazod;

namespace {

std::vector<ui::TcxGridColumn> Columns() {
    ui::TcxGridColumn tick, name, missing;
    tick.CheckBox = true;
    tick.FieldName = "marcado";
    name.Caption = "Nome";
    name.FieldName = "NOME";
    missing.Caption = "Ausente";
    missing.FieldName = "NAO_HA";
    return {tick, name, missing};
}

class TableView : public db::testing::DbFixture {
  protected:
    void SetUp() override {
        DbFixture::SetUp();
        Native("CREATE TABLE zarav_oza.numeros (n INTEGER, nome TEXT, marcado TEXT)");
        Native("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 500) "
               "INSERT INTO zarav_oza.numeros SELECT i, printf('Nome %03d', i), i % 2 FROM c");
        Lines(query, {"select n, nome, marcado from zarav_oza.numeros order by n"});
        source.SetDataSet(&query);
        view.resize(400, 300);
        view.SetDataSource(&source);
    }
    void TearDown() override {
        view.SetDataSource(nullptr);
        DbFixture::TearDown();
    }
    // The N of the record shown in display row `row`.
    int NOfRow(int row) { return view.Text(view.RecordOfRow(row), 1).mid(5).toInt(); }

    db::TQuery query;
    db::TDataSource source;
    ui::TcxGridDBTableView view{nullptr, "TableView", Columns()};
};

TEST_F(TableView, ASortedDisplayFollowsTheCurrentRecordBothWaysAndKeepsTheDataSetsOrder) {
    query.Open();
    view.sortByColumn(1, Qt::DescendingOrder);
    ASSERT_EQ(view.RowCount(), 500);
    EXPECT_EQ(NOfRow(0), 500);
    EXPECT_EQ(view.FocusedRow(), 499) << "the first record, shown last";

    // The dataset moves: the view shows its record where the display has it.
    query.Next();
    EXPECT_EQ(view.FocusedRow(), 498);
    ASSERT_TRUE(query.Locate("N", core::Variant::FromInteger(350)));
    EXPECT_EQ(view.FocusedRow(), 150);
    EXPECT_TRUE(view.selectionModel()->isRowSelected(150, QModelIndex()));

    // The view moves: the dataset goes to the record of the row, in its own order.
    view.setCurrentIndex(view.model()->index(10, 1));
    EXPECT_EQ(query.FieldByName("N").AsInteger(), 490);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(query.FieldByName("N").AsInteger(), 489);
    view.SetFocusedRow(0);
    EXPECT_EQ(query.RecNo(), 500);
    query.First();
    EXPECT_EQ(query.FieldByName("N").AsInteger(), 1) << "the dataset kept the statement's order";
    EXPECT_EQ(view.FocusedRow(), 499);
}

TEST_F(TableView, ColumnsReadTheirFieldsByNameAndCheckBoxesAnswerClicksAndSpace) {
    query.Open();
    EXPECT_EQ(view.Text(0, 1), "Nome 001");
    EXPECT_EQ(view.Text(0, 2), "") << "a field the dataset lacks shows nothing";
    EXPECT_EQ(view.model()->index(0, 0).data(Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(view.model()->index(1, 0).data(Qt::CheckStateRole), Qt::Unchecked);

    std::vector<std::pair<int, int>> clicks; // record, column
    view.OnCheckClick = [&](int record, int column) { clicks.emplace_back(record, column); };
    view.SetFocusedRow(3);
    QTest::keyClick(&view, Qt::Key_Space);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(view.model()->index(5, 0)).center());
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{3, 0}, {5, 0}}));
    EXPECT_EQ(query.RecNo(), 6) << "the click also moved to its row";
}

} // namespace
