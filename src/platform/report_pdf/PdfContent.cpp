/*
 * Formats numbers, names, strings and colours as PDF tokens at the end of one string. Operands
 * leave a blank behind them and operators a line break, so calls can be chained without
 * separators.
 */
#include "report_pdf/PdfContent.h"

#include <charconv>
#include <cmath>

#include "report_pdf/PdfObjectWriter.h"

namespace vazod::report {

PdfContent &PdfContent::Num(double v) {
    // Rounds once and then works in integers, so there is no exponent, no locale's decimal comma
    // and no "-0": 595.2756 gives "595.276 " and -0.0001 gives "0 ".
    long long thousandths = std::llround(v * 1000);
    if (thousandths < 0) {
        ops_ += '-';
        thousandths = -thousandths;
    }
    char digits[24];
    char *end = std::to_chars(digits, digits + sizeof digits, thousandths / 1000).ptr;
    // The fraction keeps its leading zeros and drops the trailing ones: 50 thousandths become
    // ".05". As it is not 0, trimming stops before the point.
    if (const int fraction = static_cast<int>(thousandths % 1000); fraction != 0) {
        *end++ = '.';
        *end++ = static_cast<char>('0' + fraction / 100);
        *end++ = static_cast<char>('0' + fraction / 10 % 10);
        *end++ = static_cast<char>('0' + fraction % 10);
        while (end[-1] == '0')
            --end;
    }
    *end++ = ' ';
    ops_.append(digits, end);
    return *this;
}

PdfContent &PdfContent::Op(std::string_view op) {
    ops_ += op;
    ops_ += '\n';
    return *this;
}

PdfContent &PdfContent::Name(std::string_view n) {
    AppendPdfName(ops_, n);
    ops_ += ' ';
    return *this;
}

PdfContent &PdfContent::String(std::string_view s) {
    AppendPdfString(ops_, s);
    ops_ += ' ';
    return *this;
}

// Takes 0xRRGGBB and scales each part to 0..1: 0xFF8000 as a fill gives "1 0.502 0 rg".
PdfContent &PdfContent::Rgb(unsigned rgb, bool stroke) {
    Num(((rgb >> 16) & 0xFF) / 255.0).Num(((rgb >> 8) & 0xFF) / 255.0).Num((rgb & 0xFF) / 255.0);
    return Op(stroke ? "RG" : "rg");
}

} // namespace vazod::report
