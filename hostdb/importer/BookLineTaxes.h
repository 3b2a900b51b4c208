#pragma once
// A book line's columns as the taxes of an item of nota_fiscal_saida_item: how both
// importers (an EFD's C190, an invoice's item) write what the rules put in the book.

#include "fiscal/BookLine.h"
#include "generator/ItemTaxes.h"

namespace vazod::hostdb {

inline ItemTaxes TaxesOf(const fiscal::BookLine &l) {
    ItemTaxes t;
    t.icmsRate = l.aliquotaIcms;
    t.ipiRate = l.aliquotaIpi;
    t.icmsBase = l.baseIcms;
    t.icms = l.icms;
    t.icmsExempt = l.isentasIcms;
    t.icmsOther = l.outrasIcms;
    t.stBase = l.baseSt;
    t.st = l.icmsSt;
    t.ipiBase = l.baseIpi;
    t.ipi = l.ipi;
    t.ipiExempt = l.isentasIpi;
    t.ipiOther = l.outrasIpi;
    t.accountingValue = l.valorContabil;
    return t;
}

} // namespace vazod::hostdb
