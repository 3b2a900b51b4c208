#pragma once
// Re-sorting a query-backed grid by a clicked column title. The statement is a list
// of lines with the marker lines "/* Clausula WHERE */" and "/* Clausula ORDER BY */";
// the ORDER BY part from the last ORDER BY marker on is replaced.

#include <string>
#include <vector>

namespace vazod::saidas {

// The query behind a grid, as the title click needs it: its SQL lines and a way to
// open it again. Changing the SQL closes the query.
class TTitleClickQuery {
  public:
    virtual ~TTitleClickQuery() = default;
    virtual std::vector<std::string> SQL() const = 0;
    virtual void SetSQL(const std::vector<std::string> &lines) = 0;
    virtual void Open() = 0;
};

// The clicked column: its field name and the query of its grid's data source.
struct TTitleColumn {
    std::string FieldName;
    TTitleClickQuery *Query = nullptr;
};

// Cuts `lines` from the last line containing the ORDER BY marker (or appends the
// WHERE marker when there is none), then appends the ORDER BY marker and
// "ORDER BY " with the field as a double-quoted identifier.
void SortSqlByField(std::vector<std::string> &lines, const std::string &fieldName);

// `fieldName` between double quotes, any double quote inside doubled.
std::string QuotedIdentifier(const std::string &fieldName);

} // namespace vazod::saidas
