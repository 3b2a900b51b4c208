#include "ui/data/GridDBTableView.h"

#include <algorithm>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>

#include "core/Exceptions.h"
#include "core/Text.h"
#include "db/TDataSet.h"
#include "ui/Dispatch.h"
#include "ui/data/DataSetModel.h"
#include "ui/data/DataViewLook.h"

namespace vazod::ui {

namespace {
constexpr int kSortRole = Qt::UserRole;
} // namespace

// The view's columns over the dataset's fields: records and their lazy reading come
// from a TDataSetModel; each column reads the field its binding names.
class TBoundColumnsModel : public QAbstractTableModel {
  public:
    TBoundColumnsModel(QObject *parent, const std::vector<TcxGridColumn> &columns)
        : QAbstractTableModel(parent), columns_(columns), source_(new TDataSetModel(this)) {
        connect(source_, &QAbstractItemModel::modelAboutToBeReset, this,
                [this] { beginResetModel(); });
        connect(source_, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
        connect(source_, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex &, int first, int last) {
                    beginInsertRows(QModelIndex(), first, last);
                });
        connect(source_, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
        connect(source_, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to) {
                    emit dataChanged(index(from.row(), 0), index(to.row(), columnCount() - 1));
                });
    }

    TDataSetModel &Source() const { return *source_; }

    // The field index of column `column`'s binding; -1 when unbound or absent.
    int FieldOf(int column) const {
        const std::string &name = columns_[static_cast<size_t>(column)].FieldName;
        if (name.empty()) return -1;
        const std::string upper = core::UpperCase(name);
        for (int i = 0; i < source_->FieldCount(); ++i)
            if (core::UpperCase(source_->Field(i)->FieldName()) == upper) return i;
        return -1;
    }
    QString Text(int record, int column) const {
        const int field = FieldOf(column);
        return field < 0 ? QString() : source_->Text(record, field);
    }
    void Rebound() {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : source_->rowCount();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }
    bool canFetchMore(const QModelIndex &) const override {
        return source_->canFetchMore(QModelIndex());
    }
    void fetchMore(const QModelIndex &) override { source_->fetchMore(QModelIndex()); }

    QVariant data(const QModelIndex &index, int role) const override {
        const TcxGridColumn &column = columns_[static_cast<size_t>(index.column())];
        switch (role) {
        case Qt::DisplayRole:
            return column.CheckBox ? QVariant() : QVariant(Text(index.row(), index.column()));
        case Qt::CheckStateRole:
            if (!column.CheckBox) return {};
            return Text(index.row(), index.column()) == "1" ? Qt::Checked : Qt::Unchecked;
        case kSortRole: {
            const int field = FieldOf(index.column());
            if (field < 0) return {};
            const core::Variant v = source_->Value(index.row(), field);
            if (v.IsNull()) return {};
            if (v.IsNumber()) return v.AsFloat();
            return Text(index.row(), index.column());
        }
        default: return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal) return {};
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
        if (role != Qt::DisplayRole) return {};
        return QString::fromStdString(columns_[static_cast<size_t>(section)].Caption);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

  private:
    const std::vector<TcxGridColumn> &columns_;
    TDataSetModel *source_;
};

// Fills each cell with the colours the view's hook picks, then lets the style draw
// the text (or the check box, centred) in them.
class TCustomDrawDelegate : public QStyledItemDelegate {
  public:
    explicit TCustomDrawDelegate(TcxGridDBTableView *view)
        : QStyledItemDelegate(view), view_(view) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const bool selected = option.state & QStyle::State_Selected;
        QColor font = selected ? opt.palette.color(QPalette::HighlightedText)
                               : opt.palette.color(QPalette::Text);
        QColor brush =
            selected ? opt.palette.color(QPalette::Highlight) : opt.palette.color(QPalette::Base);
        if (view_->OnCustomDrawCell) {
            const int record = view_->RecordOfRow(index.row());
            Dispatch([&] { view_->OnCustomDrawCell(record, selected, font, brush); });
        }
        painter->fillRect(option.rect, brush);
        opt.state &= ~QStyle::State_Selected;
        opt.backgroundBrush = brush;
        opt.palette.setColor(QPalette::Text, font);
        opt.palette.setColor(QPalette::WindowText, font);
        QStyle *style = view_->style();
        if (opt.features & QStyleOptionViewItem::HasCheckIndicator) {
            QStyleOptionViewItem check = opt;
            const QRect box =
                style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, view_);
            check.rect = QRect(QPoint(0, 0), box.size());
            check.rect.moveCenter(option.rect.center());
            check.state = (check.state & ~QStyle::State_HasFocus) |
                          (opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
            style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, view_);
            return;
        }
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view_);
    }

  private:
    TcxGridDBTableView *view_;
};

TcxGridDBTableView::TcxGridDBTableView(QWidget *parent, const char *name,
                                       std::vector<TcxGridColumn> columns)
    : QTableView(parent), columns_(std::move(columns)) {
    setObjectName(name);
    bound_ = new TBoundColumnsModel(this, columns_);
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSortRole(kSortRole);
    sorted_->setSourceModel(bound_);
    // A record without a current cell is shown from the first column after the
    // check box.
    follow_ = std::make_unique<TRecordFollow>(*this, bound_->Source(), sorted_, 1);
    setModel(sorted_);
    setItemDelegate(new TCustomDrawDelegate(this));
    SetUpDataView(*this);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // the statement's order
    setSortingEnabled(true);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        if (OnDblClick) Dispatch([this] { OnDblClick(this); });
    });
    connect(&bound_->Source(), &QAbstractItemModel::modelReset, this, [this] {
        ApplyColumns();
        follow_->FollowDataSet();
    });
    ColumnsChanged();
}

TcxGridDBTableView::~TcxGridDBTableView() {
    // Lets go of the data source without following it any more.
    disconnect(&bound_->Source(), nullptr, this, nullptr);
    follow_.reset();
    bound_->Source().SetDataSource(nullptr);
}

void TcxGridDBTableView::SetDataSource(db::TDataSource *source) {
    bound_->Source().SetDataSource(source);
}

db::TDataSet *TcxGridDBTableView::DataSet() const {
    return bound_->Source().DataSet();
}

TcxGridColumn &TcxGridDBTableView::Columns(int index) {
    if (index < 0 || index >= ColumnCount())
        throw core::Exception("List index out of bounds (" + std::to_string(index) + ")");
    return columns_[static_cast<size_t>(index)];
}

void TcxGridDBTableView::ColumnsChanged() {
    bound_->Rebound();
    ApplyColumns();
}

void TcxGridDBTableView::ApplyColumns() {
    for (int c = 0; c < ColumnCount(); ++c) {
        setColumnHidden(c, !columns_[static_cast<size_t>(c)].Visible);
        if (!autoWidth_)
            setColumnWidth(c, std::max(columns_[static_cast<size_t>(c)].Width,
                                       columns_[static_cast<size_t>(c)].MinWidth));
    }
    if (autoWidth_) SetColumnAutoWidth(true);
}

void TcxGridDBTableView::SetColumnAutoWidth(bool on) {
    autoWidth_ = on;
    horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Stretch : QHeaderView::Interactive);
    // A check-box column keeps its own width.
    for (int c = 0; c < ColumnCount(); ++c)
        if (on && columns_[static_cast<size_t>(c)].CheckBox) {
            horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
            setColumnWidth(c, columns_[static_cast<size_t>(c)].Width);
        }
}

void TcxGridDBTableView::ApplyBestFit() {
    for (int c = 0; c < ColumnCount(); ++c) {
        TcxGridColumn &column = columns_[static_cast<size_t>(c)];
        if (column.CheckBox) continue;
        column.Width = std::max(FittedColumnWidth(*this, QString::fromStdString(column.Caption),
                                                  bound_->rowCount(),
                                                  [&](int row) { return bound_->Text(row, c); }),
                                column.MinWidth);
        setColumnWidth(c, column.Width);
    }
}

int TcxGridDBTableView::RowCount() {
    while (sorted_->canFetchMore(QModelIndex()))
        sorted_->fetchMore(QModelIndex());
    return sorted_->rowCount();
}

int TcxGridDBTableView::RecordOfRow(int row) const {
    return follow_->RecordOfRow(row);
}

int TcxGridDBTableView::FocusedRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void TcxGridDBTableView::SetFocusedRow(int row) {
    if (row < 0 || row >= sorted_->rowCount()) return;
    setCurrentIndex(sorted_->index(row, currentIndex().isValid() ? currentIndex().column() : 1));
    if (db::TDataSet *ds = DataSet(); ds != nullptr && ds->Active())
        ds->SetRecNo(RecordOfRow(row) + 1); // also when the view's row did not change
}

QString TcxGridDBTableView::Text(int record, int column) const {
    return bound_->Text(record, column);
}

void TcxGridDBTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    follow_->CurrentChanged(current, previous);
}

void TcxGridDBTableView::mousePressEvent(QMouseEvent *event) {
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || event->button() != Qt::LeftButton) return;
    if (!columns_[static_cast<size_t>(index.column())].CheckBox || !OnCheckClick) return;
    const int record = RecordOfRow(index.row());
    Dispatch([&] { OnCheckClick(record, index.column()); });
}

void TcxGridDBTableView::keyPressEvent(QKeyEvent *event) {
    // Space ticks the focused row's check box, as a click on it does.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && OnCheckClick &&
        currentIndex().isValid()) {
        for (int c = 0; c < ColumnCount(); ++c)
            if (columns_[static_cast<size_t>(c)].CheckBox && !isColumnHidden(c)) {
                const int record = RecordOfRow(currentIndex().row());
                Dispatch([&] { OnCheckClick(record, c); });
                event->accept();
                return;
            }
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->ignore(); return; // the window's (accept, cancel)
    default: QTableView::keyPressEvent(event);
    }
}

void TcxGridDBTableView::paintEvent(QPaintEvent *event) {
    QTableView::paintEvent(event);
    if (sorted_->rowCount() == 0) PaintNoDataText(*this);
}

} // namespace vazod::ui
