/*
 * Runs a caller-written statement in a lookup window and turns the typed text into a LIKE pattern
 * for its WordSearch parameter. The caller fills Query and the public fields first; Open shows the
 * window, FormShow opens the query, and each search binds a new pattern and reopens it. The
 * accepted row ends up in Results, where GetResults reads it. OrdenaGrid stands apart: it takes a
 * grid backed by a TQuery, rewrites the SQL text and reopens the query.
 */
#include "lookups/C_PesquisaGlobal.h"

#include <QHBoxLayout>

#include "core/Exceptions.h"
#include "core/Text.h"
#include "lookups/SearchCondition.h"
#include "ui/Cursor.h"
#include "ui/Dialogs.h"
#include "ui/Dispatch.h"

namespace vazod::saidas {

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : TLookupForm(parent, "F_PesquisaGlobal", "&Pesquisar") {
    SetClientSize(426, 336);
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName("Label1");
    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton1->setToolTip(
        QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    // The three radio buttons share Panel1 as parent, so Qt keeps one checked at a time. FormShow
    // does not reset the choice, so it carries over to the next showing.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton2->setToolTip(
        QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioButton3->setObjectName("RadioButton3");
    RadioButton3->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName("B_Pesquisa");
    // Return is served by the PopupMenu2 shortcut below, which also moves the focus to the grid;
    // the button is kept from becoming a dialog's automatic default.
    B_Pesquisa->setAutoDefault(false);
    QObject::connect(B_Pesquisa, &QPushButton::clicked, this,
                     [this] { ui::Dispatch([this] { B_PesquisaClick(B_Pesquisa); }); });

    auto *modeRow = new QHBoxLayout();
    modeRow->setSpacing(12);
    modeRow->addWidget(Label1);
    modeRow->addWidget(RadioButton1);
    modeRow->addWidget(RadioButton2);
    modeRow->addWidget(RadioButton3);
    modeRow->addStretch();
    auto *searchRow = new QHBoxLayout();
    searchRow->setSpacing(6);
    searchRow->addWidget(Word_Search, 1);
    searchRow->addWidget(B_Pesquisa);
    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(6, 6, 6, 2);
    panel->setSpacing(4);
    panel->addLayout(modeRow);
    panel->addLayout(searchRow);

    PopupMenu1->AttachTo(DBGrid1);
    PopupMenu2 = new ui::TPopupMenu(this, "PopupMenu2");
    Pesquisar2 = PopupMenu2->AddItem("Pesquisar2", "&Localizar", QKeySequence(Qt::Key_Return),
                                     [this](QObject *) {
                                         B_PesquisaClick(B_Pesquisa);
                                         DBGrid1->setFocus();
                                     });
    PopupMenu2->AttachTo(Panel1);

    DBGrid1->OnTitleClick = [this](ui::TColumn &column) { DBGrid1TitleClick(column); };
    OnShow = [this](QObject *sender) { FormShow(sender); };
}

void TF_PesquisaGlobal::SetWordSearch(const std::string &text) {
    // The text is upper-cased here, so the statement has to compare it with an upper-cased column.
    // Typing " abc " gives "%ABC%", "ABC%" or "%ABC", by the checked button; an empty text gives
    // only wildcards and so filters out no non-null value.
    const std::string t = core::Trim(core::UpperCase(text));
    std::string pattern = "%" + t + "%";
    if (RadioButton2->isChecked())
        pattern = t + "%";
    else if (RadioButton3->isChecked())
        pattern = "%" + t;
    Query.ParamByName("WordSearch").SetAsString(pattern);
}

void TF_PesquisaGlobal::FormShow(QObject *) {
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus();
        // Binds an empty search before the query opens, so the text of an earlier showing does not
        // filter the first list. Without WordSearch the statement need not have the parameter, so
        // it is not touched.
        SetWordSearch("");
    } else {
        Panel1->hide();
        DBGrid1->setFocus();
    }
    // The caller may have written a new statement since the last showing; closing first makes Open
    // run it afresh.
    Query.Close();
    Query.Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject *) {
    SetWordSearch(Word_Search->text().toStdString());
    Query.Close();
    Query.Open();
}

core::Variant TF_PesquisaGlobal::Open() {
    // The query is not opened here: showing the window triggers FormShow, which does it.
    return ShowAndRead(ResultField, &Results);
}

core::Variant TF_PesquisaGlobal::GetResults(int index) const {
    // Index 2 reads Results[1]; 0, a negative index or one past the last column gives Null, as
    // does an empty Results.
    if (index < 1 || index > static_cast<int>(Results.size())) return core::Variant::Null();
    return Results[static_cast<size_t>(index - 1)];
}

void TF_PesquisaGlobal::DBGrid1TitleClick(ui::TColumn &Column) {
    OrdenaGrid(*DBGrid1, Column);
}

namespace {

// Delphi's Copy: `count` characters from the 1-based `start`, clipped to the text.
std::string Copy(const std::string &text, long start, long count) {
    const long length = static_cast<long>(text.size());
    // The start is checked because substr throws when it lies beyond the text. A count of zero or
    // less, which the caller's arithmetic gives when nothing follows a keyword, yields an empty
    // string.
    if (count <= 0 || start < 1 || start > length) return {};
    return text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count));
}

// 1-based position of the first `word`, 0 when absent.
long Pos(const std::string &word, const std::string &text) {
    const auto at = text.find(word);
    return at == std::string::npos ? 0 : static_cast<long>(at) + 1;
}

// Replaces the statement first and then restores the values by name, so a parameter that the new
// text no longer has is skipped.
void PutBack(db::TQuery &query, const std::vector<std::string> &lines,
             const std::vector<db::TParam> &params) {
    query.SQL.Clear();
    for (const std::string &line : lines)
        query.SQL.Add(line);
    for (const db::TParam &saved : params)
        if (db::TParam *p = query.Params().FindParam(saved.Name())) *p = saved;
}

} // namespace

void OrdenaGrid(ui::TDBGrid &Grid, ui::TColumn &Column) {
    ui::ScopedCursor hourglass(Qt::WaitCursor);
    auto *query = dynamic_cast<db::TQuery *>(Grid.DataSet());
    // A grid without a data set, or with one that is not a TQuery, is left as it is.
    if (query == nullptr) return;
    const std::string quoted =
        QuotedName(Column.FieldName()); // the column goes when the query closes
    const std::vector<std::string> lines = query->SQL.Lines();
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    // Copies of the parameters, taken before the SQL changes; both the sorted statement and the
    // restored one get their values from here.
    std::vector<db::TParam> params;
    for (int i = 0; i < query->Params().Count(); ++i)
        params.push_back(query->Params()[i]);

    // The first "where" and the first "order by", wherever they stand.
    const std::string lower = core::LowerCase(text);
    const long length = static_cast<long>(text.size());
    const long pw = Pos("where", lower), po = Pos("order by", lower);
    std::string head = text, condition, order;
    if (pw > 0 && po == 0) {
        // "where " takes 6 characters and the last line break 2. For "select a from t where a > 1"
        // plus the break, length is 29 and pw 17, so 5 characters from 23 give "a > 1".
        condition = Copy(text, pw + 6, length - pw - 7);
        head = Copy(text, 1, pw - 1);
    } else if (pw == 0 && po > 0) {
        order = Copy(text, po + 9, length - po - 10);
        head = Copy(text, 1, po - 1);
    } else if (pw > 0 && po > 0) {
        condition = Copy(text, pw + 6, po - pw - 6);
        order = Copy(text, po + 9, length - po - 10);
        head = Copy(text, 1, pw - 1);
    }

    std::string sorted = head;
    if (const std::string c = core::Trim(condition); !c.empty()) sorted += " where " + c;
    // The direction is remembered only in the SQL text, through the marker comment. A first click
    // on a column writes ASC, the next finds that marker and writes DESC, the one after writes ASC
    // again; a different column starts at ASC.
    const bool ascendingNow =
        text.find(" order by " + quoted + " ASC /* ORDER ASC */") != std::string::npos;
    if (order != quoted)
        sorted += " order by " + quoted +
                  (ascendingNow ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */");

    try {
        PutBack(*query, {sorted}, params); // reading the parameters back may fail too
        query->Close();
        query->Open();
    } catch (const std::exception &) {
        ui::MessageDlg("Erro no filtro!", ui::TMsgDlgType::mtError, {ui::TMsgDlgBtn::mbOK});
        // The old lines and values go back before the reopen, so the grid shows its former rows
        // again when Abort ends the click.
        PutBack(*query, lines, params);
        query->Close();
        query->Open();
        core::Abort();
    }
}

} // namespace vazod::saidas
