#pragma once
// One tax line of the Registro de Saídas as its columns hold it: what a document
// puts in the book under one CFOP and rate. Whatever the source (an EFD's C190, an
// invoice's items), the book's columns are filled by the rules of BookColumns.h.
// Amounts in cents, rates in hundredths of a percent.

#include <cstdint>
#include <string>

namespace vazod::fiscal {

struct BookLine {
    int cfop = 0;
    std::string cst; // ICMS: the goods' origin and the tax situation ("000", "060")
    int aliquotaIcms = 0, aliquotaIpi = 0;
    std::int64_t valorContabil = 0;
    // ICMS: operations with debit (base, tax) and without (exempt or not taxed,
    // others).
    std::int64_t baseIcms = 0, icms = 0, isentasIcms = 0, outrasIcms = 0;
    std::int64_t baseSt = 0, icmsSt = 0; // ICMS withheld by tax substitution
    // IPI: the same columns.
    std::int64_t baseIpi = 0, ipi = 0, isentasIpi = 0, outrasIpi = 0;
};

} // namespace vazod::fiscal
