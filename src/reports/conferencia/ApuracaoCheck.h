#pragma once
// The period's ICMS: the book's total (its authorised documents, fiscal coupons
// left out as the register leaves them) against the output C190 of the EFD file,
// and, when the book's period is the file's, against E110's total debits less the
// debit records the book does not hold (cash registers' C490, transport D190):
// apuracao, with the fields "icms_c190" and "vl_tot_debitos".

#include <cstdint>
#include <vector>

#include "conferencia/BookDocuments.h"
#include "conferencia/EfdSource.h"
#include "conferencia/Finding.h"

namespace vazod::saidas::conferencia {

// The ICMS of the book's authorised documents, every species but fiscal coupons.
std::int64_t BookIcms(const BookData &book);

void CheckApuracao(const BookData &book, const EfdApuracao &efd, std::vector<Finding> &findings);

} // namespace vazod::saidas::conferencia
