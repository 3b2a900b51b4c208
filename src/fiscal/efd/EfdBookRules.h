#pragma once
// What an EFD ICMS/IPI file's records put in the Registro de Saídas: the one place
// these rules live (the README lists them with their legal references), used by the
// importer that loads a file into a stand-in and by the conferência that checks a
// book against a file.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "fiscal/BookLine.h"
#include "fiscal/efd/EfdRecords.h"

namespace vazod::fiscal::efd {

// The book lines of an own output's C190: accounting value VL_OPR, ICMS base, rate
// and tax VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, ICMS-ST VL_BC_ICMS_ST, VL_ICMS_ST, IPI
// VL_IPI; exempt and others by the CST (fiscal/BookColumns.h, VL_RED_BC the
// reduction). The IPI base, rate, exempt and others come from the document's C170
// items of the same CST, CFOP and ICMS rate, when it has them and the taxpayer is
// subject to IPI: one line per IPI rate when their IPI adds up to the C190's, the
// first carrying the ICMS figures; else one line with the C190's IPI.
std::vector<BookLine> BookLinesOf(const TaxSummary &c190, const std::vector<Item> &items,
                                  bool ipiTaxpayer);

// A day's C490 of a cash register: its value, ICMS base, rate and tax, exempt and
// others by the CST.
BookLine CashRegisterLineOf(const TaxSummary &c490);

// Whether the taxpayer of the 0000 is subject to IPI: IND_ATIV 0, industrial or
// equivalent to one.
bool IsIpiTaxpayer(const Header &header);

enum class BookSituation {
    Regular,   // 00, 01, 06, 07, 08: in the book with its values
    Cancelled, // 02, 03: in the book, its values 0
    Denied,    // 04: in the book, its values 0
    Voided,    // 05: a voided number: a voided range of the book
};
BookSituation SituationOf(std::string_view codSit);

// The book's species of a C100 model: 55 "NFe", 65 "NFC", 01, 1B and 04 "NF".
std::string EspecieOf(std::string_view codMod);

// A series as the host numbers it: its digits ("001" is 1), empty as 0; none when it
// is not a number.
std::optional<int> SeriesNumber(std::string_view ser);

// The book's date of the documents a file lists without DT_DOC (cancelled, denied,
// voided numbers, and what some files write so for COD_SIT 08): the date of the
// document before it of the same model and series, the files listing them in the
// order of their numbers; when none came before it, the first such document's after
// it; when the file has none, the period's first day. A dated document keeps its
// date. Undated ones wait here until their date is known; `write(item, date)` is
// called for each, in the order they came within a model and series.
template <typename Item> class UndatedDocuments {
  public:
    explicit UndatedDocuments(core::TDateTime firstDay) : firstDay_(firstDay) {}

    template <typename Write>
    void Add(const std::string &modelAndSeries, std::optional<core::TDateTime> date, Item item,
             Write write) {
        Series &s = series_[modelAndSeries];
        if (date) {
            for (Item &held : s.held)
                write(std::move(held), *date);
            s.held.clear();
            s.last = date;
            write(std::move(item), *date);
        } else if (s.last) {
            write(std::move(item), *s.last);
        } else {
            s.held.push_back(std::move(item));
        }
    }

    template <typename Write> void Finish(Write write) {
        for (auto &[key, s] : series_) {
            for (Item &held : s.held)
                write(std::move(held), firstDay_);
            s.held.clear();
        }
    }

  private:
    struct Series {
        std::optional<core::TDateTime> last;
        std::vector<Item> held;
    };
    core::TDateTime firstDay_;
    std::map<std::string, Series> series_;
};

} // namespace vazod::fiscal::efd
