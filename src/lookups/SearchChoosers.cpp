/*
 * Creates the column, operator and case-mode controls in a caller's panel and turns their current
 * state into one WHERE line. The struct holds plain pointers; the panel, as Qt parent, owns the
 * widgets. ConditionLine applies the same case change to the column expression and to the search
 * text, and leaves trimming, wildcards and quoting of the value to Predicado.
 */
#include "lookups/SearchChoosers.h"

#include "core/Text.h"
#include "lookups/SearchCondition.h"

namespace vazod::saidas {

TSearchChoosers TSearchChoosers::Make(QWidget *panel, const std::vector<const char *> &operators) {
    TSearchChoosers c{};
    c.ComboBox1 = new QComboBox(panel);
    c.ComboBox1->setObjectName("ComboBox1");
    c.ComboBox1->setMinimumWidth(150);
    c.ComboBox2 = new QComboBox(panel);
    c.ComboBox2->setObjectName("ComboBox2");
    for (const char *op : operators)
        c.ComboBox2->addItem(QString::fromUtf8(op));
    c.ComboBox2->setMinimumWidth(90);
    c.RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), panel);
    c.RadioMaiuscula->setObjectName("RadioMaiuscula");
    // Radio buttons with the same parent exclude one another, so checking this one is enough to
    // start with exactly one mode.
    c.RadioMaiuscula->setChecked(true);
    c.RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), panel);
    c.RadioMinuscula->setObjectName("RadioMinuscula");
    c.RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), panel);
    c.RadioIdentico->setObjectName("RadioIdentico");
    return c;
}

QHBoxLayout *TSearchChoosers::CaseRow() const {
    auto *row = new QHBoxLayout();
    row->setSpacing(16);
    row->addWidget(RadioMaiuscula);
    row->addWidget(RadioMinuscula);
    row->addWidget(RadioIdentico);
    row->addStretch();
    return row;
}

std::string TSearchChoosers::ConditionLine(const std::string &text) const {
    const std::string column = QuotedName(ComboBox1->currentText().toStdString());
    std::string value, expression;
    if (RadioMaiuscula->isChecked()) {
        // With column NOME, operator Contendo and text "ana" the line becomes WHERE Upper("NOME")
        // LIKE '%ANA%'.
        value = core::UpperCase(text);
        expression = "Upper(" + column + ")";
    } else if (RadioMinuscula->isChecked()) {
        value = core::LowerCase(text);
        expression = "Lower(" + column + ")";
    } else {
        value = text;
        expression = column;
    }
    return "WHERE " + expression + " " + Predicado(ComboBox2->currentText().toStdString(), value);
}

} // namespace vazod::saidas
