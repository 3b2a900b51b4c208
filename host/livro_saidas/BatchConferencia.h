#pragma once
// vazod-livro-saidas --conferir: the conferência of a consolidated company's book for
// a period, without windows. Findings go to standard output as tab-separated lines
// (or to --pdf, --xlsx); exit status 0 nothing found, 3 something found, 2 invalid
// parameters, 1 a failure. Nothing is recorded in the ledger of printed books.

#include "BatchOptions.h"

namespace vazod::saidas::batch {

int RunConferencia(const BatchOptions &options);

} // namespace vazod::saidas::batch
