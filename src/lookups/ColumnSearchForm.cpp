/*
 * Builds and re-runs the searchable statement behind a column-search window. BuildStatement only
 * closes Query and writes its text; the query has to be opened before FillColumns can read its
 * fields into the chooser. After that, RunSearch and DBGrid1TitleClick each replace one line of
 * Query.SQL, the condition or the order, and open the query again, so one leaves the other's line
 * in place.
 */
#include "lookups/ColumnSearchForm.h"

#include <QGridLayout>

#include "core/Text.h"
#include "lookups/SearchChoosers.h"
#include "lookups/SearchCondition.h"
#include "ui/Cursor.h"

namespace vazod::saidas {

TColumnSearchForm::TColumnSearchForm(QWidget *parent, const char *name, const char *searchCaption,
                                     const std::vector<const char *> &operators)
    : TLookupForm(parent, name, searchCaption) {
    const TSearchChoosers choosers = TSearchChoosers::Make(Panel1, operators);
    ComboBox1 = choosers.ComboBox1;
    ComboBox2 = choosers.ComboBox2;
    RadioMaiuscula = choosers.RadioMaiuscula;
    RadioMinuscula = choosers.RadioMinuscula;
    RadioIdentico = choosers.RadioIdentico;

    SearchRow = new QHBoxLayout();
    SearchRow->setSpacing(6);
    SearchRow->addWidget(ComboBox1);
    SearchRow->addWidget(ComboBox2);
    SearchRow->addWidget(Word_Search, 1);
    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(6, 6, 6, 2);
    panel->setSpacing(4);
    panel->addLayout(SearchRow);
    panel->addLayout(choosers.CaseRow());

    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);
    setTabOrder(Word_Search, RadioMaiuscula);
    setTabOrder(RadioMaiuscula, DBGrid1);

    DBGrid1->OnTitleClick = [this](ui::TColumn &column) { DBGrid1TitleClick(column); };
}

std::string TColumnSearchForm::Predicado(const std::string &operador,
                                         const std::string &valor) const {
    // Qualified on purpose: the unqualified name would call this member again without end.
    return saidas::Predicado(operador, valor);
}

void TColumnSearchForm::BuildStatement(const std::string &sql, const std::string &orderField) {
    Query.Close();
    Query.SQL.Clear();
    Query.SQL.Add("SELECT * FROM (");
    Query.SQL.Add(sql);
    Query.SQL.Add(")");
    Query.SQL.Add(kWhereMarker);
    Query.SQL.Add(kOrderByMarker);
    // A blank order field, even one made of spaces only, adds no ORDER BY line.
    const std::string order = core::Trim(orderField);
    if (!order.empty()) Query.SQL.Add("ORDER BY " + QuotedName(order));
}

// Here defaultField counts the columns with ROWID still among them. For ROWID, CODIGO, NOME and a
// default of 2, CODIGO is chosen at index 1 and stays chosen at index 0 once ROWID is removed.
void TColumnSearchForm::FillColumns(int defaultField, bool dropRowid) {
    ComboBox1->clear();
    int rowid = -1;
    for (int i = 0; i < Query.FieldCount(); ++i) {
        const std::string &name = Query.Fields[i].FieldName();
        ComboBox1->addItem(QString::fromStdString(name));
        if (core::UpperCase(name) == "ROWID") rowid = i;
    }
    ComboBox1->setCurrentIndex(defaultField - 1);
    // The entry chosen above stays chosen when ROWID goes.
    if (dropRowid && rowid >= 0) ComboBox1->removeItem(rowid);
}

void TColumnSearchForm::RunSearch() {
    ui::ScopedCursor hourglass(Qt::WaitCursor);
    // Filled by position, and the members of each kind share a type, so a swapped pair would
    // compile and search with the wrong control.
    const TSearchChoosers choosers{ComboBox1, ComboBox2, RadioMaiuscula, RadioMinuscula,
                                   RadioIdentico};
    ReplaceConditionLine(Query.SQL, choosers.ConditionLine(Word_Search->text().toStdString()));
    Query.Open();
}

void TColumnSearchForm::DBGrid1TitleClick(ui::TColumn &Column) {
    ui::ScopedCursor hourglass(Qt::WaitCursor);
    const std::string field = Column.FieldName(); // the column goes when the query closes
    ReplaceOrderLine(Query.SQL, field);
    Query.Open();
}

} // namespace vazod::saidas
