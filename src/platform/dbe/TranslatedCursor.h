#pragma once
// What every driver's cursor shares: the translated statement it runs, the values
// bound to its parameters by name, and what it tells of its result (whether it returns
// rows, their columns' names and declared types, the rows a statement changed).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbe/Cursor.h"
#include "dbe/dialect/Dialect.h"

namespace vazod::dbe {

class TranslatedCursor : public Cursor {
  public:
    const std::vector<std::string> &ParamNames() const override { return translation_.params; }
    bool Bind(std::string_view name, const Value &value) override;
    void BindAt(size_t index, const Value &value) override { values_.at(index) = value; }
    void ClearBindings() override;

    bool ReturnsRows() const override { return returnsRows_; }
    int64_t RowsAffected() const override { return changes_; }
    int ColumnCount() const override { return static_cast<int>(columnNames_.size()); }
    const std::string &ColumnName(int i) const override {
        return columnNames_.at(static_cast<size_t>(i));
    }
    ColumnType DeclaredType(int i) const override {
        return declaredTypes_.at(static_cast<size_t>(i));
    }

  protected:
    explicit TranslatedCursor(dialect::Translation translation)
        : translation_(std::move(translation)), values_(translation_.params.size()) {}

    dialect::Translation translation_;
    std::vector<Value> values_; // [param]
    // Set by the driver once it knows its result.
    std::vector<std::string> columnNames_;
    std::vector<ColumnType> declaredTypes_;
    bool returnsRows_ = false;
    int64_t changes_ = 0;
};

} // namespace vazod::dbe
