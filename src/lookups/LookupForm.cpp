#include "lookups/LookupForm.h"

#include <QPainter>

#include "core/Exceptions.h"
#include "ui/Dialogs.h"

namespace vazod::saidas {

namespace {

// Drawn like the tool bar's other glyphs: 14 pixels, an ink and a greyed variant.
QIcon Glyph(bool accept) {
    QIcon icon;
    for (const auto &[mode, ink] :
         {std::pair{QIcon::Normal, accept ? QColor(0, 110, 0) : QColor(170, 0, 0)},
          std::pair{QIcon::Disabled, QColor(150, 150, 150)}}) {
        QPixmap pixmap(14, 14);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (accept) {
            p.drawPolyline(QPolygonF({QPointF(2, 7.5), QPointF(5.5, 11), QPointF(12, 3)}));
        } else {
            p.drawLine(QPointF(3, 3), QPointF(11, 11));
            p.drawLine(QPointF(11, 3), QPointF(3, 11));
        }
        p.end();
        icon.addPixmap(pixmap, mode);
    }
    return icon;
}

} // namespace

void AcceptSingleRow(db::TDataSet &dataSet, ui::TSpeedButton &ok) {
    if (dataSet.IsEmpty()) return;
    dataSet.First();
    int rows = 0;
    while (!dataSet.Eof()) {
        if (++rows == 2) {
            dataSet.First();
            core::Abort();
        }
        dataSet.Next();
    }
    ok.Click();
}

ui::TSpeedButton *AddAcceptButton(TToolBarPanel &toolBar) {
    ui::TSpeedButton *b = toolBar.AddButton("B_OK", "&OK", "", TToolGlyph::Locate);
    b->setIcon(Glyph(true));
    return b;
}

ui::TSpeedButton *AddCancelButton(TToolBarPanel &toolBar) {
    ui::TSpeedButton *b = toolBar.AddButton("B_Cancela", "&Cancela", "", TToolGlyph::Exit);
    b->setIcon(Glyph(false));
    return b;
}

TLookupForm::TLookupForm(QWidget *parent, const char *name, const char *searchCaption)
    : ui::TForm(parent) {
    setObjectName(name);
    SetCaption("Pesquisa ");
    setFont(FormFont());

    // Named after its window, so that a failing statement says which lookup it was.
    Query.Name = std::string(name) + ".Query";
    Query.DatabaseName = "Data_Base";
    DataSource1.SetDataSet(&Query);

    Panel_ToolBar = new TToolBarPanel(this);
    B_OK = AddAcceptButton(*Panel_ToolBar);
    B_Cancela = AddCancelButton(*Panel_ToolBar);
    B_OK->OnClick = [this](QObject *sender) { B_OKClick(sender); };
    B_Cancela->OnClick = [this](QObject *sender) { B_CancelaClick(sender); };

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName("Word_Search");

    DBGrid1 = new ui::TDBGrid(this, "DBGrid1");
    DBGrid1->SetRowSelect(true);
    DBGrid1->SetDataSource(&DataSource1);
    DBGrid1->OnDblClick = [this](QObject *) { B_OK->Click(); };

    Body = new QVBoxLayout(this);
    Body->setContentsMargins(0, 0, 0, 0);
    Body->setSpacing(0);
    Body->addWidget(Panel_ToolBar);
    Body->addWidget(Panel1);
    auto *gridMargin = new QVBoxLayout();
    gridMargin->setContentsMargins(6, 4, 6, 6);
    gridMargin->addWidget(DBGrid1);
    Body->addLayout(gridMargin, 1);

    PopupMenu1 = new ui::TPopupMenu(this, "PopupMenu1");
    Pesquisar1 = PopupMenu1->AddItem("Pesquisar1", searchCaption, QKeySequence(Qt::Key_F3),
                                     [this](QObject *) { PressSearch(); });
    PopupMenu1->AddSeparator();
    OK1 = PopupMenu1->AddItem("OK1", "OK", QKeySequence(Qt::Key_Return),
                              [this](QObject *) { B_OK->Click(); });
    Cancela1 = PopupMenu1->AddItem("Cancela1", "Cancela", QKeySequence(Qt::Key_Escape),
                                   [this](QObject *) { B_Cancela->Click(); });
}

TLookupForm::~TLookupForm() {
    // The grid (a child widget) outlives the members; let go of the data source first.
    DBGrid1->SetDataSource(nullptr);
    Query.AfterOpen = nullptr;
}

void TLookupForm::B_OKClick(QObject *) {
    SetModalResult(ui::mrOk);
}
void TLookupForm::B_CancelaClick(QObject *) {
    SetModalResult(ui::mrCancel);
}

core::Variant TLookupForm::ShowAndRead(int resultField, std::vector<core::Variant> *all) {
    struct CloseOnExit {
        db::TQuery &query;
        ~CloseOnExit() {
            try {
                query.Close();
            } catch (...) {
                // Closing only lets go of the cursor; the caller has the error that matters.
            }
        }
    } closer{Query};
    if (ShowModal() != ui::mrOk) return core::Variant::Null();
    const core::Variant result = Query.Fields[resultField - 1].AsVariant();
    if (all != nullptr) {
        all->clear();
        for (int i = 0; i < Query.FieldCount(); ++i)
            all->push_back(Query.Fields[i].AsVariant());
    }
    return result;
}

} // namespace vazod::saidas
