#pragma once
// TcxGridDBTableView: a data-bound table view with a fixed set of columns, each
// bound to a field of the dataset by name (case-insensitive; a name the dataset
// lacks shows nothing). Besides text columns it has check-box columns (values "1"
// and "0"), a cell-drawing hook that picks the colours of a row's cells, automatic
// column widths or best fit, and sorting by a click on a column title, which
// changes only the display order: the dataset keeps the statement's order. Space
// ticks the focused row's check box; Enter and Esc are left to the window.
//
// The focused row is the dataset's current record, both ways (TRecordFollow, as in
// TDBGrid). An empty view shows the grid localizer's "GridNoDataInfo" text. Events
// run through Dispatch. The stand-in of DevExpress's cxGrid DB table view.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QTableView>

#include "db/TDataSource.h"
#include "ui/Form.h"
#include "ui/data/RecordFollow.h"

class QSortFilterProxyModel;

namespace vazod::ui {

class TBoundColumnsModel;

struct TcxGridColumn {
    std::string Name;
    std::string Caption;
    std::string FieldName; // bound field; empty for none
    bool Visible = true;
    bool CheckBox = false; // a check box over "1"/"0", toggled by a click
    int Width = 64;
    int MinWidth = 0;
};

class TcxGridDBTableView : public QTableView {
  public:
    // Colours of the cells of dataset record `record` (from 0); `selected` when it
    // is the focused row.
    using TCustomDrawCell =
        std::function<void(int record, bool selected, QColor &font, QColor &brush)>;

    TcxGridDBTableView(QWidget *parent, const char *name, std::vector<TcxGridColumn> columns);
    ~TcxGridDBTableView() override;

    void SetDataSource(db::TDataSource *source);
    db::TDataSet *DataSet() const;

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    // "List index out of bounds (i)" outside the columns.
    TcxGridColumn &Columns(int index);
    // Applies the columns' bindings, captions and visibility (after changing them).
    void ColumnsChanged();

    // On: the visible columns share the view's width. Off: they keep their widths.
    void SetColumnAutoWidth(bool on);
    // Sizes every visible column to its title and texts (never below MinWidth).
    void ApplyBestFit();

    // Rows in display order (reads every record).
    int RowCount();
    // The dataset record (from 0) shown in display row `row`.
    int RecordOfRow(int row) const;
    int FocusedRow() const;
    // Focuses display row `row` and moves the dataset to its record.
    void SetFocusedRow(int row);
    // The text of record `record`'s field bound to column `column`.
    QString Text(int record, int column) const;

    TCustomDrawCell OnCustomDrawCell;
    // A click on a check box of record `record`.
    std::function<void(int record, int column)> OnCheckClick;
    TNotifyEvent OnDblClick;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

  private:
    friend class TCustomDrawDelegate;
    void ApplyColumns();

    std::vector<TcxGridColumn> columns_;
    TBoundColumnsModel *bound_;
    QSortFilterProxyModel *sorted_;
    std::unique_ptr<TRecordFollow> follow_;
    bool autoWidth_ = true;
};

} // namespace vazod::ui
