#pragma once
// A page's content stream as it is built: PDF operators appended to a string,
// numbers with at most three decimals (a thousandth of a point).

#include <string>
#include <string_view>

namespace vazod::report {

class PdfContent {
  public:
    void Clear() { ops_.clear(); }
    const std::string &Bytes() const { return ops_; }

    PdfContent &Num(double v);            // a number and a blank
    PdfContent &Raw(std::string_view s) { // bytes as they are
        ops_ += s;
        return *this;
    }
    PdfContent &Op(std::string_view op);        // an operator and a line break
    PdfContent &Name(std::string_view n);       // "/n "
    PdfContent &String(std::string_view s);     // a literal string and a blank
    PdfContent &Rgb(unsigned rgb, bool stroke); // "r g b rg" or "RG"

  private:
    std::string ops_;
};

} // namespace vazod::report
