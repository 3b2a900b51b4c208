#pragma once
// The column-search lookups (TF_PesquisaGlobal5, TF_PesquisaGlobal2): the caller's
// statement wrapped in marker lines (SearchCondition.h), a column chooser, an
// operator chooser, a case mode and the search text, spliced into one condition
// line; a column-title click orders by that column.

#include <string>
#include <vector>

#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include "lookups/LookupForm.h"

namespace vazod::saidas {

class TColumnSearchForm : public TLookupForm {
  public:
    TColumnSearchForm(QWidget *parent, const char *name, const char *searchCaption,
                      const std::vector<const char *> &operators);

    QComboBox *ComboBox1; // column searched
    QComboBox *ComboBox2; // operator
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;

    // The condition builder (see SearchCondition.h).
    std::string Predicado(const std::string &operador, const std::string &valor) const;

    // Orders by the clicked column (always ascending), keeping the condition.
    void DBGrid1TitleClick(ui::TColumn &Column);

  protected:
    // Closes the query and builds its text around the caller's statement; with an
    // order column, "ORDER BY" it after the ORDER BY marker.
    void BuildStatement(const std::string &sql, const std::string &orderField);
    // Fills the column chooser with the query's columns and selects entry
    // `defaultField` (from 1); with `dropRowid`, then removes the ROWID entry.
    void FillColumns(int defaultField, bool dropRowid);
    // Replaces the condition line by the one the controls make and re-runs the query,
    // under the hourglass.
    void RunSearch();

    QHBoxLayout *SearchRow; // column, operator, search text (and a search button)
};

} // namespace vazod::saidas
