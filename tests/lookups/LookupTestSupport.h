#pragma once
// Shared by the lookup tests: a "Data_Base" in memory with a list of natures of
// operation, the register's CFOP statement, and readers of what a lookup shows.

#include <string>
#include <vector>

#include "DbFixture.h"
#include "lookups/LookupForm.h"

namespace vazod::saidas::test {

// The outputs register's CFOP list.
extern const char *const kCfopSql;

// Ten active outputs (5101 ... 5949), an inactive one and an input; among the
// descriptions a quote ("d'água"), a percent sign ("100%"), an underscore and
// accented letters.
class LookupDb : public db::testing::DbFixture {
  protected:
    void SetUp() override;
};

// Every value of `column` (from 0) of the rows a grid shows (reading them all).
std::vector<std::string> GridColumn(ui::TDBGrid &grid, int column);
inline std::vector<std::string> GridColumn(TLookupForm &form, int column) {
    return GridColumn(*form.DBGrid1, column);
}
// The same, as whole numbers.
std::vector<int> GridNumbers(ui::TDBGrid &grid, int column);
inline std::vector<int> GridNumbers(TLookupForm &form, int column) {
    return GridNumbers(*form.DBGrid1, column);
}
// The lines of the lookup's statement that start with `prefix`.
int LinesStartingWith(const db::TQuery &query, const std::string &prefix);

} // namespace vazod::saidas::test
