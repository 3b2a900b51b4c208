#pragma once
// The parameters of a query: one per distinct :name of its SQL text (names compare
// without regard to case; every occurrence takes the one value), each set with an
// explicit type. A parameter never set is an error when the statement runs.

#include <memory>
#include <string>
#include <vector>

#include "core/Variant.h"
#include "db/TField.h"
#include "dbe/Value.h"

namespace vazod::db {

class TParam {
  public:
    explicit TParam(std::string name) : name_(std::move(name)) {}

    const std::string &Name() const { return name_; }
    TFieldType DataType() const { return type_; }
    bool IsNull() const { return value_.IsNullOrEmpty(); }
    // Set at all (a value or an explicit NULL)?
    bool Bound() const { return type_ != TFieldType::ftUnknown || value_.IsNull(); }

    void SetAsFloat(double v);
    void SetAsInteger(int32_t v);
    void SetAsString(const std::string &v); // "" binds NULL, as in Oracle
    void SetAsDateTime(core::TDateTime v);
    void SetAsVariant(const core::Variant &v);
    void Clear(); // NULL, keeping the type

    double AsFloat() const { return value_.AsFloat(); }
    int32_t AsInteger() const { return value_.AsInteger(); }
    std::string AsString() const { return value_.AsString(); }
    core::TDateTime AsDateTime() const { return value_.AsDateTime(); }
    const core::Variant &Value() const { return value_; }

    // The value as the engine binds it (raises EDatabaseError when never set).
    dbe::Value EngineValue() const;

  private:
    friend class TParams;
    std::string name_;
    TFieldType type_ = TFieldType::ftUnknown;
    core::Variant value_;
};

class TParams {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    TParam &operator[](int i) const;
    TParam *FindParam(const std::string &name) const;
    // Raises EDatabaseError "Parameter 'x' not found".
    TParam &ParamByName(const std::string &name) const;
    // The parameters of a new text: values of names that stay are kept.
    void Rebuild(const std::vector<std::string> &names);
    void Clear() { items_.clear(); }

  private:
    std::vector<std::unique_ptr<TParam>> items_;
};

} // namespace vazod::db
