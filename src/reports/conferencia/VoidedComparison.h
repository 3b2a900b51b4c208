#pragma once
// The book's voided ranges (those it prints) against a source's: as recorded (an
// XML's voiding result is one range), or number by number (an EFD lists each voided
// number), each side's ranges merged and what one side voids and the other does not
// shown as ranges: inutilizacao.

#include <vector>

#include "conferencia/BookDocuments.h"
#include "conferencia/Finding.h"
#include "conferencia/SourceComparison.h"

namespace vazod::saidas::conferencia {

void CompareVoided(const BookData &book, const std::vector<fiscal::VoidedRange> &source,
                   const SourceKinds &kinds, bool byNumber, std::vector<Finding> &findings);

} // namespace vazod::saidas::conferencia
