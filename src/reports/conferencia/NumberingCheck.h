#pragma once
// The book's numbering, from the database alone, per model (NF-e 55, NFC-e 65) and
// series of the consolidated company (one CNPJ: one sequence at the authority):
// numbers between the first of the period (or the one after the last before it) and
// the last that are neither a document nor voided (lacuna, as ranges); a number
// issued twice (duplicado); a number both voided and issued (inutilizado_e_emitido);
// each denied number (denegado).

#include <vector>

#include "conferencia/BookDocuments.h"
#include "conferencia/Finding.h"

namespace vazod::saidas::conferencia {

void CheckNumbering(const BookData &book, std::vector<Finding> &findings);

} // namespace vazod::saidas::conferencia
