#pragma once
// The company's printed books as a table for standard output (--livros).

#include <string>
#include <vector>

#include "outputs_register/LedgerRules.h"

namespace vazod::saidas::batch {

// One line per ledger row under a heading line, columns separated by two spaces; then,
// after an empty line, one line per book over its rows ("Livro 007, folhas 002 a 142,
// período 01/01/2026 a 31/03/2026, encerrado").
std::string LedgerListing(const std::vector<LedgerEntry> &entries);

} // namespace vazod::saidas::batch
