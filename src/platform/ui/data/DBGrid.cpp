#include "ui/data/DBGrid.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "core/Exceptions.h"
#include "core/Text.h"
#include "db/TDataSet.h"
#include "i18n/GridLocalizer.h"
#include "ui/Dispatch.h"
#include "ui/data/DataViewLook.h"

namespace vazod::ui {

TColumn::TColumn(TDBGrid &grid, int index, db::TField *field)
    : grid_(grid), index_(index), field_(field), fieldName_(field->FieldName()) {}

std::string TColumn::Title() const {
    return field_->DisplayName();
}
bool TColumn::Visible() const {
    return !grid_.isColumnHidden(index_);
}
void TColumn::SetVisible(bool visible) {
    grid_.setColumnHidden(index_, !visible);
}

TDBGrid::TDBGrid(QWidget *parent, const char *name)
    : QTableView(parent), model_(new TDataSetModel(this)), follow_(*this, *model_) {
    setObjectName(name);
    setModel(model_);
    SetUpDataView(*this);
    setAlternatingRowColors(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    // The click handler usually re-opens the dataset (new columns): let the header
    // finish with the mouse first.
    connect(
        horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int section) { TitleClick(section); }, Qt::QueuedConnection);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid()) DblClick();
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!fitting_) userSized_ = true;
    });
    model_->OnReset = [this] { ModelReset(); };
}

TDBGrid::~TDBGrid() {
    model_->OnReset = nullptr;
}

void TDBGrid::SetDataSource(db::TDataSource *source) {
    model_->SetDataSource(source);
}

TColumn &TDBGrid::Columns(int index) const {
    if (index < 0 || index >= ColumnCount())
        throw core::Exception("List index out of bounds (" + std::to_string(index) + ")");
    return *columns_[static_cast<size_t>(index)];
}

TColumn *TDBGrid::ColumnByFieldName(const std::string &fieldName) const {
    for (const auto &c : columns_)
        if (core::UpperCase(c->FieldName()) == core::UpperCase(fieldName)) return c.get();
    return nullptr;
}

void TDBGrid::SetRowSelect(bool on) {
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

std::string TDBGrid::NoDataText() {
    return i18n::GridText("GridNoDataInfo");
}

void TDBGrid::TitleClick(int column) {
    if (column < 0 || column >= ColumnCount() || !OnTitleClick) return;
    Dispatch([&] { OnTitleClick(Columns(column)); });
}

void TDBGrid::DblClick() {
    if (OnDblClick) Dispatch([this] { OnDblClick(this); });
}

void TDBGrid::ModelReset() {
    columns_.clear();
    for (int i = 0; i < model_->FieldCount(); ++i) {
        columns_.push_back(std::make_unique<TColumn>(*this, i, model_->Field(i)));
        setColumnHidden(i, !model_->Field(i)->Visible);
    }
    userSized_ = false;
    FitColumns();
    follow_.FollowDataSet();
}

void TDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    follow_.CurrentChanged(current, previous);
}

void TDBGrid::FitColumns() {
    if (userSized_) return;
    fitting_ = true;
    for (int c = 0; c < model_->columnCount(); ++c)
        setColumnWidth(c, FittedColumnWidth(*this, model_->headerData(c, Qt::Horizontal).toString(),
                                            model_->rowCount(),
                                            [&](int row) { return model_->Text(row, c); }));
    // Room left over goes to the widest column, so the rows fill the grid.
    int total = 0, widest = -1;
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (isColumnHidden(c)) continue;
        total += columnWidth(c);
        if (widest < 0 || columnWidth(c) > columnWidth(widest)) widest = c;
    }
    const int room = viewport()->width() - total;
    if (widest >= 0 && room > 0) setColumnWidth(widest, columnWidth(widest) + room);
    fitting_ = false;
}

void TDBGrid::resizeEvent(QResizeEvent *event) {
    QTableView::resizeEvent(event);
    FitColumns();
}

int TDBGrid::SelectedIndex() const {
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

void TDBGrid::SetSelectedIndex(int index) {
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (index >= 0 && index < model_->columnCount() && row < model_->rowCount())
        setCurrentIndex(model_->index(row, index));
}

void TDBGrid::keyPressEvent(QKeyEvent *event) {
    int key = event->key();
    if (OnKeyDown) {
        Dispatch([&] { OnKeyDown(this, key, event->modifiers()); });
        if (key == 0) {
            event->accept();
            return;
        }
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->ignore(); // the window's (accept, cancel, next control)
        return;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            // The last record of the result, not of the rows read so far.
            if (db::TDataSet *ds = model_->DataSet(); ds != nullptr && ds->Active())
                Dispatch([ds] { ds->Last(); });
            event->accept();
            return;
        }
        break;
    default: break;
    }
    QTableView::keyPressEvent(event);
}

void TDBGrid::paintEvent(QPaintEvent *event) {
    QTableView::paintEvent(event);
    if (model_->rowCount() == 0) PaintNoDataText(*this);
}

} // namespace vazod::ui
