#pragma once
// The register as a workbook, for the accountant's spreadsheet: sheet "Registro" with
// one row per tax line of the prepared run (voided ranges as rows of their own), and
// one sheet per chosen summary with its total row. Written in flat memory, row by
// row, as TARGET.part renamed when complete.

#include <filesystem>
#include <memory>

#include "outputs_register/OutputsRegister.h"
#include "xlsx/XlsxFileWriter.h"

namespace vazod::saidas {

// `book` prepared by Prepare() with `outcome`; its register query is read from the
// first record (after a PDF of the same run, too). Raises xlsx::EXlsxError and
// database errors; a failure leaves no file at `target`.
void WriteRegisterWorkbook(TOutputsRegister &book, TOutputsRegister::Outcome outcome,
                           const std::filesystem::path &target);
// The same, written whole and synced but not yet renamed onto `target`: Publish()
// makes it appear (a final print does it once the book is recorded).
std::unique_ptr<xlsx::XlsxFileWriter> MakeRegisterWorkbook(TOutputsRegister &book,
                                                           TOutputsRegister::Outcome outcome,
                                                           const std::filesystem::path &target);

} // namespace vazod::saidas
