// The data grid: columns per opening, rows read as they scroll into view, the
// current row shared with the dataset, titles, double click, keys, empty text.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

#include "DbFixture.h"
#include "QtTestEnvironment.h"
#include "i18n/GridLocalizer.h"
#include "ui/Application.h"
#include "ui/data/DBGrid.h"

using namespace vazod;

namespace {

class Grid : public db::testing::DbFixture {
  protected:
    void SetUp() override {
        DbFixture::SetUp();
        Native("CREATE TABLE zarav_oza.numeros (n INTEGER, nome TEXT)");
        Native("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 5000) "
               "INSERT INTO zarav_oza.numeros SELECT i, 'Número ' || i FROM c");
        Lines(query, {"select n, nome \"Descrição\", 'Saída' \"Operação\" from zarav_oza.numeros "
                      "order by n"});
        source.SetDataSet(&query);
        grid.resize(400, 300);
        grid.SetDataSource(&source);
    }
    void TearDown() override {
        grid.SetDataSource(nullptr);
        DbFixture::TearDown();
    }
    QStringList Titles() const {
        QStringList titles;
        for (int c = 0; c < grid.Model().columnCount(); ++c)
            titles << grid.Model().headerData(c, Qt::Horizontal).toString();
        return titles;
    }

    db::TQuery query;
    db::TDataSource source;
    ui::TDBGrid grid{nullptr, "DBGrid1"};
};

TEST_F(Grid, ColumnsFollowTheFieldsOfEachOpening) {
    query.Open();
    EXPECT_EQ(Titles(), (QStringList{"N", "Descrição", "Operação"})); // quoted aliases as written
    ASSERT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(grid.Columns(1).FieldName(), "Descrição");
    EXPECT_EQ(grid.ColumnByFieldName("operação"), &grid.Columns(2));
    EXPECT_EQ(grid.ColumnByFieldName("n"), &grid.Columns(0));

    grid.Columns(0).SetVisible(false);
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_FALSE(grid.Columns(0).Visible());

    // A new statement: new columns, all visible again; a hidden field stays hidden.
    query.SQL.Clear();
    query.SQL.Add("select nome, n from zarav_oza.numeros");
    query.Open();
    EXPECT_EQ(Titles(), (QStringList{"NOME", "N"}));
    EXPECT_FALSE(grid.isColumnHidden(1));
    query.Close();
    query.FieldByName("N").Visible = false;
    query.Open();
    EXPECT_TRUE(grid.isColumnHidden(1));

    query.Close();
    EXPECT_EQ(grid.Model().rowCount(), 0);
    EXPECT_EQ(grid.ColumnCount(), 0);
}

TEST_F(Grid, ReadsRowsAsTheyScrollIntoViewWithoutMovingTheDataSet) {
    int scrolls = 0;
    query.AfterScroll = [&](db::TDataSet &) { ++scrolls; };
    query.Open();
    EXPECT_EQ(grid.LoadedRowCount(), ui::TDataSetModel::kFetchBatch);
    EXPECT_FALSE(query.AllRowsFetched());

    ASSERT_TRUE(vazod::test::ShowActive(grid));
    grid.scrollToBottom();
    QApplication::processEvents();
    EXPECT_GT(grid.LoadedRowCount(), ui::TDataSetModel::kFetchBatch);
    EXPECT_LT(grid.LoadedRowCount(), 5000);
    EXPECT_EQ(query.RecNo(), 1);
    EXPECT_EQ(scrolls, 0);

    while (grid.Model().canFetchMore(QModelIndex()))
        grid.Model().fetchMore(QModelIndex());
    EXPECT_EQ(grid.LoadedRowCount(), 5000);
    EXPECT_EQ(grid.Model().Text(4999, 1), "Número 5000");
    EXPECT_EQ(scrolls, 0);
    query.AfterScroll = nullptr;
}

TEST_F(Grid, ARecordThatFailsToReadIsReportedOnceAndTheRowsStopThere) {
    Lines(query, {"select n, TO_NUMBER(case when n = 150 then 'x' else to_char(n) end) v",
                  "from zarav_oza.numeros"}); // no ORDER BY: rows stream in table order
    std::vector<std::string> errors;
    ui::Application().OnException = [&](const std::exception &e) { errors.push_back(e.what()); };
    query.Open();
    while (grid.Model().canFetchMore(QModelIndex()))
        grid.Model().fetchMore(QModelIndex());
    EXPECT_FALSE(grid.Model().canFetchMore(QModelIndex()));
    ui::Application().OnException = nullptr;
    EXPECT_EQ(grid.LoadedRowCount(), 149);
    EXPECT_EQ(errors.size(), 1u);
    // Opening again reads afresh.
    query.Close();
    query.Open();
    EXPECT_EQ(grid.LoadedRowCount(), ui::TDataSetModel::kFetchBatch);
}

TEST_F(Grid, CurrentRowIsTheDataSetsRecordBothWays) {
    grid.SetRowSelect(true);
    query.Open();
    EXPECT_EQ(grid.currentIndex().row(), 0);
    query.Next();
    EXPECT_EQ(grid.currentIndex().row(), 1);
    // A record beyond the rows read so far: the grid reads up to it.
    ASSERT_TRUE(query.Locate("N", core::Variant::FromInteger(350)));
    EXPECT_EQ(grid.currentIndex().row(), 349);
    EXPECT_GE(grid.LoadedRowCount(), 350);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(349, QModelIndex()));

    grid.setCurrentIndex(grid.Model().index(10, 1));
    EXPECT_EQ(query.RecNo(), 11);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(query.FieldByName("N").AsInteger(), 12);
    QTest::keyClick(&grid, Qt::Key_End,
                    Qt::ControlModifier); // the last record, not the last row read
    EXPECT_EQ(query.FieldByName("N").AsInteger(), 5000);
    EXPECT_EQ(grid.currentIndex().row(), 4999);

    // Records read anew (a re-run): the grid starts over on the first record.
    query.Close();
    query.Open();
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(grid.LoadedRowCount(), ui::TDataSetModel::kFetchBatch);
}

TEST_F(Grid, TitlesDoubleClickAndKeysReachTheOwner) {
    QWidget owner;
    grid.setParent(&owner);
    owner.resize(400, 300);
    query.Open();
    ASSERT_TRUE(vazod::test::ShowActive(owner));

    std::string clicked;
    grid.OnTitleClick = [&](ui::TColumn &column) { clicked = column.FieldName(); };
    QHeaderView *header = grid.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QApplication::processEvents(); // the click handler runs once the header is done
    EXPECT_EQ(clicked, "Descrição");

    int doubleClicks = 0;
    grid.OnDblClick = [&](QObject *sender) {
        EXPECT_EQ(sender, &grid);
        ++doubleClicks;
    };
    const QRect cell = grid.visualRect(grid.Model().index(2, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(query.RecNo(), 3);

    // Enter and Esc go on to the owner; OnKeyDown may end a key.
    struct KeySpy : QObject {
        std::vector<int> keys;
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::KeyPress) keys.push_back(static_cast<QKeyEvent *>(e)->key());
            return false;
        }
    } spy;
    owner.installEventFilter(&spy);
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(spy.keys, (std::vector<int>{Qt::Key_Return, Qt::Key_Escape}));
    grid.OnKeyDown = [](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return) key = 0;
    };
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(spy.keys.size(), 2u);
    owner.removeEventFilter(&spy);
    grid.setParent(nullptr);
}

TEST_F(Grid, EmptyGridShowsTheLocalizedNoDataText) {
    EXPECT_EQ(ui::TDBGrid::NoDataText(), "<No data to display>");
    const auto file = std::filesystem::temp_directory_path() / "vazod-grid-texts.ini";
    {
        std::ofstream out(file);
        out << "[English]\nGridNoDataInfo=<No data to display>\n"
               "[Português]\nGridNoDataInfo=<Nenhum dado para exibir>\n";
    }
    i18n::TcxLocalizer localizer;
    ASSERT_TRUE(i18n::LoadGridTranslation(localizer, file.string()));
    std::filesystem::remove(file);
    EXPECT_EQ(ui::TDBGrid::NoDataText(), "<Nenhum dado para exibir>");

    Lines(
        query,
        {"select n, nome \"Descrição\", 'Saída' \"Operação\" from zarav_oza.numeros where n < 0"});
    query.Open();
    EXPECT_EQ(grid.LoadedRowCount(), 0);
    EXPECT_EQ(grid.ColumnCount(), 3);
    EXPECT_FALSE(grid.grab().isNull()); // paints the text over the empty rows
    localizer.SetActive(false);
    EXPECT_EQ(ui::TDBGrid::NoDataText(), "<No data to display>");
}

} // namespace
