#pragma once
// The rules that put an operation's values in the book's columns, whatever file
// they come from. The legal references are in the README ("As regras das colunas
// do livro"); each rule names its own below.

#include <cstdint>
#include <string_view>

#include "fiscal/BookLine.h"

namespace vazod::fiscal {

// Where the part of an operation's value outside the ICMS base goes, by the ICMS
// situation of the CST (its last two digits; Tabela B of the CST) or, for a taxpayer
// of the Simples Nacional, of the CSOSN (an NF-e's "origin + CSOSN", four digits).
enum class OutsideIcmsBase {
    Isentas,     // 30, 40, 41; CSOSN 103, 203, 300, 400: exempt or not taxed
    ReducedBase, // 20, 70: the reduction is exempt, the rest (ST, IPI) others
    Outras,      // 00, 10, 50, 51, 60, 90 and the single-phase fuels 02, 15, 53, 61;
                 // every other CSOSN (101, 102, 201, 202, 500, 900)
};
OutsideIcmsBase OutsideIcmsBaseOf(std::string_view cst);

// Fills isentasIcms and outrasIcms of a line whose valorContabil, baseIcms, cst, ipi
// and icmsSt are set. The book's accounting value is the operation's whole value;
// what is outside the ICMS base is "Isentas ou não tributadas" or "Outras" by the
// situation; the ICMS-ST and the IPI outside the base are "Outras"; `reducedBase`
// is the part of the value a reduced base leaves untaxed. `otherOutside` is what
// else the accounting value holds beside the operation, ST and IPI (an NF-e's FCP-ST
// and returned IPI): "Outras" too. A base above the value (a base set by a price
// list) leaves both at 0.
void SplitIcmsColumns(BookLine &line, std::int64_t reducedBase, std::int64_t otherOutside = 0);

// Where a product's value outside the IPI base goes, by its IPI CST: 51 (rate
// zero), 52 (exempt), 53 (not taxed), 54 (immune) are "Isentas ou não tributadas";
// 50 (taxed), 55 (suspended), 99 and any other "Outras".
bool IpiOutsideBaseIsExempt(std::string_view cstIpi);

} // namespace vazod::fiscal
