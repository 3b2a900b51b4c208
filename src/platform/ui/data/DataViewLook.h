#pragma once
// What the data grid and the table view look like alike: a read-only table of one-line
// rows without a row header, one cell or row selected, Tab leaving it; columns fitted
// to their title and first rows' texts; the grid localizer's "GridNoDataInfo" text on
// an empty view.

#include <functional>

#include <QString>

class QAbstractItemView;
class QTableView;

namespace vazod::ui {

void SetUpDataView(QTableView &view);

// The width that shows `title` in the header and the texts of the first `rows` rows
// (at most kRowsMeasured), with a cell's margins; no wider than kMaxFitWidth plus them.
inline constexpr int kRowsMeasured = 100;
inline constexpr int kMaxFitWidth = 360;
int FittedColumnWidth(const QTableView &view, const QString &title, int rows,
                      const std::function<QString(int row)> &text);

// Paints the "GridNoDataInfo" text at the top of `view`'s viewport.
void PaintNoDataText(QAbstractItemView &view);

} // namespace vazod::ui
