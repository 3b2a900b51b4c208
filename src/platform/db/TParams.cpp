/*
 * Holds the typed values of a statement's named parameters and turns them into what the engine
 * binds. Setters record a type beside the value, and EngineValue picks the engine's form from that
 * type. Rebuild replaces the whole list for a new SQL text, carrying type and value over by name.
 */
#include "db/TParams.h"

#include "core/Exceptions.h"
#include "core/Text.h"

namespace vazod::db {

void TParam::SetAsFloat(double v) {
    type_ = TFieldType::ftFloat;
    value_ = core::Variant::FromDouble(v);
}

void TParam::SetAsInteger(int32_t v) {
    type_ = TFieldType::ftInteger;
    value_ = core::Variant::FromInteger(v);
}

void TParam::SetAsString(const std::string &v) {
    type_ = TFieldType::ftString;
    value_ = core::Variant::FromString(v);
}

void TParam::SetAsDateTime(core::TDateTime v) {
    type_ = TFieldType::ftDateTime;
    value_ = core::Variant::FromDate(v);
}

void TParam::SetAsVariant(const core::Variant &v) {
    switch (v.Type()) {
    case core::VarType::Empty:
    case core::VarType::Null: return Clear();
    case core::VarType::Date: return SetAsDateTime(v.AsDateTime());
    case core::VarType::SmallInt:
    case core::VarType::Integer:
    case core::VarType::ShortInt:
    case core::VarType::Byte:
    case core::VarType::Word: return SetAsInteger(v.AsInteger());
    default: break;
    }
    if (v.IsText()) return SetAsString(v.AsString());
    // A 64-bit integer is not among the cases above, so as a number it is kept as a float, exact
    // up to 2 to the power 53.
    if (v.IsNumber()) return SetAsFloat(v.AsFloat());
    SetAsString(v.AsString());
}

// A parameter that never had a type stays ftUnknown but now counts as bound.
void TParam::Clear() {
    value_ = core::Variant::Null();
}

dbe::Value TParam::EngineValue() const {
    // Tested before the type, so a cleared parameter binds NULL even when its type is unknown. One
    // never set is Empty, not Null, and goes on to raise under ftUnknown.
    if (value_.IsNull()) return {};
    switch (type_) {
    case TFieldType::ftFloat: return dbe::Value::Float(value_.AsFloat());
    case TFieldType::ftInteger: return dbe::Value::Integer(value_.AsInt64());
    case TFieldType::ftDateTime: return dbe::Value::Date(value_.AsDateTime());
    case TFieldType::ftUnknown:
        throw core::EDatabaseError("No value for parameter '" + name_ + "'");
    default: return dbe::Value::Text(value_.AsString());
    }
}

TParam &TParams::operator[](int i) const {
    if (i < 0 || i >= Count())
        throw core::EDatabaseError("Parameter index out of range (" + std::to_string(i) + ")");
    return *items_[static_cast<size_t>(i)];
}

TParam *TParams::FindParam(const std::string &name) const {
    for (const auto &p : items_)
        if (core::SameText(p->name_, name)) return p.get();
    return nullptr;
}

TParam &TParams::ParamByName(const std::string &name) const {
    if (TParam *p = FindParam(name)) return *p;
    throw core::EDatabaseError("Parameter '" + name + "' not found");
}

// Going from :A and :B to :B and :C keeps the value of B, drops A and leaves C unset. The new list
// is completed before it replaces the old, which FindParam still searches. Kept names get new
// TParam objects too, so references taken earlier are invalid afterwards.
void TParams::Rebuild(const std::vector<std::string> &names) {
    std::vector<std::unique_ptr<TParam>> next;
    for (const std::string &n : names) {
        auto p = std::make_unique<TParam>(n);
        if (TParam *old = FindParam(n)) {
            p->type_ = old->type_;
            p->value_ = old->value_;
        }
        next.push_back(std::move(p));
    }
    items_ = std::move(next);
}

} // namespace vazod::db
