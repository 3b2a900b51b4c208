#include "dbe/Value.h"

#include <cstdlib>

namespace vazod::dbe {

Value Value::Integer(int64_t v) {
    Value out;
    out.kind_ = Kind::Integer;
    out.int_ = v;
    return out;
}

Value Value::Float(double v) {
    Value out;
    out.kind_ = Kind::Float;
    out.float_ = v;
    return out;
}

Value Value::Text(std::string v) {
    Value out;
    if (v.empty()) return out;
    out.kind_ = Kind::Text;
    out.text_ = std::move(v);
    return out;
}

Value Value::Date(double days) {
    Value out;
    out.kind_ = Kind::Date;
    out.float_ = days;
    return out;
}

int64_t Value::AsInteger() const {
    switch (kind_) {
    case Kind::Integer: return int_;
    case Kind::Float:
    case Kind::Date: return static_cast<int64_t>(float_);
    case Kind::Text: return std::strtoll(text_.c_str(), nullptr, 10);
    case Kind::Null: break;
    }
    return 0;
}

double Value::AsFloat() const {
    switch (kind_) {
    case Kind::Integer: return static_cast<double>(int_);
    case Kind::Float:
    case Kind::Date: return float_;
    case Kind::Text: return std::strtod(text_.c_str(), nullptr);
    case Kind::Null: break;
    }
    return 0;
}

bool Value::operator==(const Value &o) const {
    if (kind_ != o.kind_) return false;
    switch (kind_) {
    case Kind::Null: return true;
    case Kind::Integer: return int_ == o.int_;
    case Kind::Float:
    case Kind::Date: return float_ == o.float_;
    case Kind::Text: return text_ == o.text_;
    }
    return false;
}

} // namespace vazod::dbe
