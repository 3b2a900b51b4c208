/*
 * Sets up a column-search lookup with a tool bar button that works only while there is search
 * text. Open builds and opens the query, prepares the search controls and stores the style in Tag
 * before showing the window, because FormShow reads Tag to place the focus. A click on the button
 * searches and then lets a single hit be accepted.
 */
#include "lookups/C_PesquisaGlobal5.h"

#include "core/Exceptions.h"
#include "core/Text.h"

namespace vazod::saidas {

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : TColumnSearchForm(parent, "F_PesquisaGlobal5", "&Localizar",
                        {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}) {
    SetClientSize(540, 438);
    B_Localiza = Panel_ToolBar->AddButton("B_Localiza", "&Localizar", "Localiza um registro",
                                          TToolGlyph::Locate);
    // Starts disabled to match an empty box; Word_SearchChange switches it from then on, also when
    // code sets the text.
    B_Localiza->setEnabled(false);
    B_Localiza->OnClick = [this](QObject *sender) { B_LocalizaClick(sender); };

    PopupMenu1->AttachTo(this);
    PopupMenu1->AttachTo(DBGrid1);
    PopupMenu2 = new ui::TPopupMenu(this, "PopupMenu2");
    Localizar1 = PopupMenu2->AddItem(
        "Localizar1", "Localizar", QKeySequence(Qt::Key_Return), [this](QObject *) {
            B_Localiza->Click(); // a silent end (2+ rows) leaves the focus where it is
            DBGrid1->setFocus();
        });
    PopupMenu2->AttachTo(Word_Search);

    QObject::connect(Word_Search, &QLineEdit::textChanged, this,
                     [this] { Word_SearchChange(Word_Search); });
    // Assigned in the constructor so that the first opening, done by Open before the window shows,
    // already hides ROWID.
    Query.AfterOpen = [this](db::TDataSet &ds) { QueryAfterOpen(ds); };
    OnShow = [this](QObject *sender) { FormShow(sender); };
    setTabOrder(DBGrid1, ComboBox1);
}

core::Variant TF_PesquisaGlobal5::Open(const std::string &SQL, int ResultField, int DefaultField,
                                       int DefaultOperator, pgStyle Style,
                                       const std::string &OrderField) {
    BuildStatement(SQL, OrderField);
    Query.Open();
    const bool search = Style == pgWordSearch;
    B_Localiza->setVisible(search);
    Panel1->setVisible(search);
    Pesquisar1->setEnabled(search);
    if (search) {
        FillColumns(DefaultField, true);
        // Counts from 1 in this form's own operator order: 1 is "Iniciado" here, so numbers are
        // not interchangeable with forms that list the operators differently.
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    Tag = search ? 1 : 0;
    return ShowAndRead(ResultField);
}

void TF_PesquisaGlobal5::FormShow(QObject *) {
    if (Tag == 1) {
        Word_Search->setFocus();
        // Text still in the box is selected, so the first key typed replaces it.
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject *) {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::TDataSet &) {
    // Runs after each opening of the query and ignores case, so a column named "rowid" is hidden
    // too.
    for (int i = 0; i < DBGrid1->ColumnCount(); ++i)
        if (core::UpperCase(DBGrid1->Columns(i).FieldName()) == "ROWID")
            DBGrid1->Columns(i).SetVisible(false);
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject *) {
    RunSearch();
    // Has to follow RunSearch, since it judges the rows that search has just left in Query.
    AcceptSingleRow(Query, *B_OK);
}

} // namespace vazod::saidas
