#pragma once
// A fiscal document's figures as one source states them (the XML of an NF-e, an EFD
// file, the book itself), in the book's terms: what the conferência compares. A
// source fills them from its book lines (BookLine.h, by the rules of BookColumns.h).
// Amounts are whole cents (std::int64_t, as in BookLine) and rates hundredths of a
// percent, so two sources agree or differ exactly.

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "fiscal/BookLine.h"

namespace vazod::fiscal {

// A decimal as XML and EFD files write it ("1234.56", "-0.5", "18.0000"; a comma is
// taken for the point too) in units of 10^-decimals, rounded half away from zero
// past that; false for anything else.
bool ParseDecimal(std::string_view text, int decimals, std::int64_t &out);
// "1234.56" (a point and two decimals: the form scripts read).
std::string CentsWithPoint(std::int64_t value);
// "18.00"
std::string RateWithPoint(int hundredths);

enum class Situation : std::uint8_t { Authorised, Cancelled, Denied };
// "autorizada", "cancelada", "denegada"
const char *SituationName(Situation s);

// Document models the book's numbering and the XML know: NF-e and NFC-e.
inline constexpr int kModelNfe = 55, kModelNfce = 65;

// One line of the book: a CFOP and an ICMS rate.
struct LineKey {
    int cfop = 0;
    int icmsRate = 0; // hundredths of a percent: 1800 is 18%
    auto operator<=>(const LineKey &) const = default;
};

struct LineFigures {
    std::int64_t baseIcms = 0, icms = 0, ipi = 0, icmsSt = 0;
    LineFigures &operator+=(const LineFigures &o) {
        baseIcms += o.baseIcms;
        icms += o.icms;
        ipi += o.ipi;
        icmsSt += o.icmsSt;
        return *this;
    }
};

struct DocumentFigures {
    std::string key; // the 44-digit access key; empty when the source has none
    int model = 0;
    int series = 0;
    std::int64_t number = 0;
    core::TDateTime date = 0; // day of issue
    Situation situation = Situation::Authorised;
    std::int64_t accountingValue = 0;
    std::map<LineKey, LineFigures> lines;
    std::string company; // the book's company code (the book's side); empty elsewhere
    std::string origin;  // where the source states it: a file (and entry), a line
    long line = 0;       // that line, in a source of lines (an EFD); 0 elsewhere

    // A line of the book as the source states it (an invoice's item, an EFD's C190),
    // added to the figures of its CFOP and ICMS rate.
    void Add(const BookLine &line);
};

// A range of numbers voided at the tax authority (inutilização).
struct VoidedRange {
    int model = 0;
    int series = 0;
    std::int64_t first = 0, last = 0;
    core::TDateTime date = 0;
    std::string company;
    std::string origin;
    long line = 0; // as in DocumentFigures
};

// "1.234" or "1.234 a 1.240": numbers and ranges as the reports show them.
std::string FormatNumber(std::int64_t n);
std::string FormatRange(std::int64_t first, std::int64_t last);

} // namespace vazod::fiscal
