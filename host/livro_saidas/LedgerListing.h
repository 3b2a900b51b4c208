#pragma once
// The company's printed books as a table for standard output (--livros).

#include <string>
#include <vector>

#include "outputs_register/LedgerRules.h"

namespace vazod::saidas::batch {

// One line per ledger row under a heading line; columns separated by two spaces.
std::string LedgerListing(const std::vector<LedgerEntry> &entries);

} // namespace vazod::saidas::batch
