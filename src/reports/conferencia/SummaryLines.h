#pragma once
// The summary that opens the conferência's report, as lines of a caption and a
// value: the book, each source given (what was read, skipped and why, matched), the
// period's ICMS beside an EFD file's, and the findings by kind (or "Nenhuma
// divergência encontrada.").

#include <string>
#include <utility>
#include <vector>

#include "conferencia/Conferencia.h"

namespace vazod::saidas::conferencia {

using SummaryLine = std::pair<std::string, std::string>;

std::vector<SummaryLine> SummaryLines(const ConferenciaResult &result);

// "12.345.678/0001-95", or a CPF "123.456.789-09".
std::string FormattedCnpj(const std::string &digits);

} // namespace vazod::saidas::conferencia
