#pragma once
// What the three lookup windows share: the caption "Pesquisa ", the tool bar with
// B_OK and B_Cancela, the query on "Data_Base" with its data source and read-only
// grid (double click accepts), the search panel with its search box, and the
// window's context menu PopupMenu1 (search, accept, cancel). Each window adds its
// own search controls and PopupMenu2.
//
// A lookup is made once and reused: between calls its query is closed and its
// controls keep their state.

#include <QFrame>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/Variant.h"
#include "db/TDataSource.h"
#include "db/TQuery.h"
#include "forms/ToolBarFrame.h"
#include "ui/Form.h"
#include "ui/data/DBGrid.h"
#include "ui/data/PopupMenu.h"

namespace vazod::saidas {

// Lookup style: browse and pick only, or with the search panel.
enum pgStyle : unsigned char { pgSingle = 0, pgWordSearch = 1 };

class TLookupForm : public ui::TForm {
  public:
    // `searchCaption`: the caption of the search item of PopupMenu1.
    TLookupForm(QWidget *parent, const char *name, const char *searchCaption);
    ~TLookupForm() override;

    TToolBarPanel *Panel_ToolBar;
    ui::TSpeedButton *B_OK;
    ui::TSpeedButton *B_Cancela;
    QFrame *Panel1;
    QLineEdit *Word_Search;
    ui::TDBGrid *DBGrid1;
    ui::TPopupMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *OK1;
    QAction *Cancela1;
    ui::TPopupMenu *PopupMenu2 = nullptr;

    db::TQuery Query;
    db::TDataSource DataSource1;

    int Tag = 0;

    virtual void B_OKClick(QObject *Sender);
    virtual void B_CancelaClick(QObject *Sender);

  protected:
    // The search command of the window (the button that Pesquisar1 presses).
    virtual void PressSearch() = 0;
    // Shows the window modally; on OK reads column `resultField` (from 1) of the
    // current row, and `all` receives every column when given. The query is closed
    // on every way out. Null unless accepted.
    core::Variant ShowAndRead(int resultField, std::vector<core::Variant> *all = nullptr);

    QVBoxLayout *Body; // tool bar, search panel, grid
};

// The single-row rule of a search: with exactly one row, presses `ok` (the window
// closes with that row accepted); with two or more, goes back to the first row and
// ends silently (EAbort); with none, nothing. The count stops at the second row.
void AcceptSingleRow(db::TDataSet &dataSet, ui::TSpeedButton &ok);

// The accept ("&OK", B_OK) and cancel ("&Cancela", B_Cancela) buttons of a lookup's
// tool bar, with their glyphs.
ui::TSpeedButton *AddAcceptButton(TToolBarPanel &toolBar);
ui::TSpeedButton *AddCancelButton(TToolBarPanel &toolBar);

} // namespace vazod::saidas
