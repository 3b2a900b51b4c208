#pragma once
// A value crossing the engine's boundary: a bound parameter or a column of a row.
// Dates are numbers of days since 30/12/1899 (README.md), flagged as dates so a
// driver with a real date type can bind them as such.

#include <cstdint>
#include <string>

#include "dbe/Api.h"

namespace vazod::dbe {

class VAZOD_DBE_API Value {
  public:
    enum class Kind { Null, Integer, Float, Text, Date };

    Value() = default; // NULL
    static Value Integer(int64_t v);
    static Value Float(double v);
    static Value Text(std::string v); // "" is NULL, as in Oracle
    static Value Date(double days);

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    int64_t AsInteger() const; // Float/Date truncated; Text read as a number (0 if not)
    double AsFloat() const;    // Integer converted; Text read as a number (0 if not)
    const std::string &AsText() const { return text_; } // Text only ("" otherwise)

    bool operator==(const Value &o) const;

  private:
    Kind kind_ = Kind::Null;
    int64_t int_ = 0;
    double float_ = 0;
    std::string text_;
};

} // namespace vazod::dbe
