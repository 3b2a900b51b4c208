#pragma once
// The search controls that the column-search lookups share: the column chooser
// ComboBox1, the operator chooser ComboBox2 and the case modes, and the condition
// line they make of a search text. Each window lays them out in its own panel.

#include <string>
#include <vector>

#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace vazod::saidas {

struct TSearchChoosers {
    QComboBox *ComboBox1;         // column searched
    QComboBox *ComboBox2;         // operator
    QRadioButton *RadioMaiuscula; // selected at first
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;

    // Makes the controls in `panel`, the operators in the order given.
    static TSearchChoosers Make(QWidget *panel, const std::vector<const char *> &operators);

    // The case modes side by side, left aligned.
    QHBoxLayout *CaseRow() const;

    // "WHERE <column expression> <Predicado>" for `text`: Maiúsculas compares
    // Upper("col") with the text's a-z upper-cased, Minúsculas Lower("col") with
    // A-Z lower-cased, Idêntico the column with the text as typed.
    std::string ConditionLine(const std::string &text) const;
};

} // namespace vazod::saidas
