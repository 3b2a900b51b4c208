#pragma once
// The findings as a workbook: one sheet "Conferência" with the columns of the
// tab-separated lines, typed cells (numbers as numbers, amounts with two decimals),
// the header row frozen and filtered. Written beside the target, renamed when
// complete.

#include <string>

#include "conferencia/Conferencia.h"

namespace vazod::saidas::conferencia {

void WriteFindingsWorkbook(const ConferenciaResult &result, const std::string &file);

} // namespace vazod::saidas::conferencia
