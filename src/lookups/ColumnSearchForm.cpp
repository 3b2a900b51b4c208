#include "lookups/ColumnSearchForm.h"

#include <QGridLayout>

#include "core/Text.h"
#include "lookups/SearchCondition.h"
#include "ui/Cursor.h"

namespace vazod::saidas {

TColumnSearchForm::TColumnSearchForm(QWidget *parent, const char *name, const char *searchCaption,
                                     const std::vector<const char *> &operators)
    : TLookupForm(parent, name, searchCaption) {
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setMinimumWidth(150);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName("ComboBox2");
    for (const char *op : operators)
        ComboBox2->addItem(QString::fromUtf8(op));
    ComboBox2->setMinimumWidth(90);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName("RadioMaiuscula");
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName("RadioMinuscula");
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName("RadioIdentico");

    SearchRow = new QHBoxLayout();
    SearchRow->setSpacing(6);
    SearchRow->addWidget(ComboBox1);
    SearchRow->addWidget(ComboBox2);
    SearchRow->addWidget(Word_Search, 1);
    auto *caseRow = new QHBoxLayout();
    caseRow->setSpacing(16);
    caseRow->addWidget(RadioMaiuscula);
    caseRow->addWidget(RadioMinuscula);
    caseRow->addWidget(RadioIdentico);
    caseRow->addStretch();
    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(6, 6, 6, 2);
    panel->setSpacing(4);
    panel->addLayout(SearchRow);
    panel->addLayout(caseRow);

    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);
    setTabOrder(Word_Search, RadioMaiuscula);
    setTabOrder(RadioMaiuscula, DBGrid1);

    DBGrid1->OnTitleClick = [this](ui::TColumn &column) { DBGrid1TitleClick(column); };
}

std::string TColumnSearchForm::Predicado(const std::string &operador,
                                         const std::string &valor) const {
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
    const std::string order = core::Trim(orderField);
    if (!order.empty()) Query.SQL.Add("ORDER BY " + QuotedName(order));
}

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
    const std::string column = QuotedName(ComboBox1->currentText().toStdString());
    const std::string text = Word_Search->text().toStdString();
    std::string value, expression;
    if (RadioMaiuscula->isChecked()) {
        value = core::UpperCase(text);
        expression = "Upper(" + column + ")";
    } else if (RadioMinuscula->isChecked()) {
        value = core::LowerCase(text);
        expression = "Lower(" + column + ")";
    } else {
        value = text;
        expression = column;
    }
    const std::string operador = ComboBox2->currentText().toStdString();
    ReplaceConditionLine(Query.SQL, "WHERE " + expression + " " + Predicado(operador, value));
    Query.Open();
}

void TColumnSearchForm::DBGrid1TitleClick(ui::TColumn &Column) {
    ui::ScopedCursor hourglass(Qt::WaitCursor);
    const std::string field = Column.FieldName(); // the column goes when the query closes
    ReplaceOrderLine(Query.SQL, field);
    Query.Open();
}

} // namespace vazod::saidas
