#pragma once
// TDBGrid: a read-only data grid over a data source. Its columns follow the
// dataset's fields each time it opens (titles are the fields' display names, quoted
// aliases such as "Descrição" as written); the selected row is the dataset's current
// record, both ways; titles are clickable (OnTitleClick) and columns can be hidden.
// Rows are read as they scroll into view. Enter and Esc are left to the owner (the
// window's menus and keys); Tab leaves the grid. An empty grid shows the grid
// localizer's "GridNoDataInfo" text.
//
// Every event runs through Dispatch. The dataset keeps its records (CacheRows) from
// its next opening, so scrolling back costs nothing. The data source must outlive
// the grid, or be unset first (SetDataSource(nullptr)).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QTableView>

#include "ui/Form.h"
#include "ui/GridNavigation.h"
#include "ui/data/DataSetModel.h"
#include "ui/data/RecordFollow.h"

namespace vazod::ui {

class TDBGrid;

// One column of the grid, made from one field when the dataset opens.
class TColumn {
  public:
    TColumn(TDBGrid &grid, int index, db::TField *field);

    int Index() const { return index_; }
    db::TField *Field() const { return field_; }
    const std::string &FieldName() const { return fieldName_; }
    std::string Title() const;
    bool Visible() const;
    void SetVisible(bool visible);

  private:
    TDBGrid &grid_;
    int index_;
    db::TField *field_;
    std::string fieldName_;
};

using TDBGridClickEvent = std::function<void(TColumn &Column)>;
// Key is the Qt key code; setting it to 0 ends the key there.
using TKeyEvent = std::function<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)>;

class TDBGrid : public QTableView, public TDBGridNavigation {
  public:
    TDBGrid(QWidget *parent, const char *name);
    ~TDBGrid() override;

    void SetDataSource(db::TDataSource *source);
    db::TDataSource *DataSource() const { return model_->DataSource(); }
    db::TDataSet *DataSet() const { return model_->DataSet(); }
    TDataSetModel &Model() const { return *model_; }

    // Columns of the open dataset, one per field in field order (hidden ones too).
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TColumn &Columns(int index) const;
    // The column of a field (case-insensitive), or null.
    TColumn *ColumnByFieldName(const std::string &fieldName) const;

    // Selecting whole rows (the lookups) or single cells.
    void SetRowSelect(bool on);

    TDBGridClickEvent OnTitleClick;
    TNotifyEvent OnDblClick;
    TKeyEvent OnKeyDown;

    // What a click on a column title does (the mouse path runs it once the header
    // has finished with the click).
    void TitleClick(int column);
    // What a double click on a row does.
    void DblClick();

    // The rows the grid has read so far (it reads more as they scroll into view).
    int LoadedRowCount() const { return model_->rowCount(); }
    // The text shown when there are no rows.
    static std::string NoDataText();

    // TDBGridNavigation
    int SelectedIndex() const override;
    void SetSelectedIndex(int index) override;
    int FieldCount() const override { return model_->FieldCount(); }

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

  private:
    friend class TColumn;
    void ModelReset();
    void FitColumns();

    TDataSetModel *model_;
    TRecordFollow follow_;
    std::vector<std::unique_ptr<TColumn>> columns_;
    bool fitting_ = false;   // sizing the columns to their texts
    bool userSized_ = false; // the user has sized a column: leave the widths alone
};

} // namespace vazod::ui
