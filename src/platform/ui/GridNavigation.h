#pragma once
// What the forms' Enter rule needs to know about the focused control. A data-aware
// grid implements TDBGridNavigation; the inner site of the DevExpress-style grid
// derives from TcxGridSiteMarker. Multi-line text controls are QTextEdit and
// QPlainTextEdit.

class QWidget;

namespace vazod::ui {

class TDBGridNavigation {
  public:
    virtual ~TDBGridNavigation() = default;
    // Index of the selected column, from 0.
    virtual int SelectedIndex() const = 0;
    virtual void SetSelectedIndex(int index) = 0;
    // Number of fields (columns) of the grid.
    virtual int FieldCount() const = 0;
};

class TcxGridSiteMarker {
  public:
    virtual ~TcxGridSiteMarker() = default;
};

// The control as a data-aware grid, or null.
TDBGridNavigation *AsDBGrid(QWidget *control);
bool IsMemo(const QWidget *control);
bool IsGridSite(const QWidget *control);

} // namespace vazod::ui
