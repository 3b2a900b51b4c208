#pragma once
// What every driver's cursor shares: the translated statement it runs and the values
// bound to its parameters by name.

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

  protected:
    explicit TranslatedCursor(dialect::Translation translation)
        : translation_(std::move(translation)), values_(translation_.params.size()) {}

    dialect::Translation translation_;
    std::vector<Value> values_; // [param]
};

} // namespace vazod::dbe
