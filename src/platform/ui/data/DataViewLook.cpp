#include "ui/data/DataViewLook.h"

#include <algorithm>

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

#include "i18n/GridLocalizer.h"

namespace vazod::ui {

namespace {
constexpr int kCellPadding = 14; // text margins of a cell, both sides
} // namespace

void SetUpDataView(QTableView &view) {
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setTabKeyNavigation(false); // Tab goes to the next control
    view.setWordWrap(false);
    view.setCornerButtonEnabled(false);
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
    view.horizontalHeader()->setHighlightSections(false);
}

int FittedColumnWidth(const QTableView &view, const QString &title, int rows,
                      const std::function<QString(int row)> &text) {
    int width = QFontMetrics(view.horizontalHeader()->font()).horizontalAdvance(title);
    for (int r = 0; r < std::min(rows, kRowsMeasured); ++r)
        width = std::max(width, view.fontMetrics().horizontalAdvance(text(r)));
    return std::min(width, kMaxFitWidth) + kCellPadding;
}

void PaintNoDataText(QAbstractItemView &view) {
    QPainter painter(view.viewport());
    painter.setPen(view.palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(view.viewport()->rect().adjusted(4, 8, -4, 0), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdString(i18n::GridText("GridNoDataInfo")));
}

} // namespace vazod::ui
