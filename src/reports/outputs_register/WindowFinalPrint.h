#pragma once
// The register window's side of a final print: the system's print dialog and printer
// (or the file chosen in it) as the output, held until the book is recorded; the
// questions of the ledger as message boxes; the wait for another print of the company
// in a box with "Cancelar". The print itself is the register's TFinalPrint.

#include <QWidget>

#include "outputs_register/FinalPrint.h"

namespace vazod::saidas {

// Prints `request` on the printer chosen in the dialog, through `book`, with boxes
// owned by `window`. Returns what TFinalPrint::Run returns; raises what it raises.
// `chosen` gets the book and sheet the ledger continued with.
TOutputsRegister::Outcome PrintFromWindow(QWidget *window, TOutputsRegister &book,
                                          const FinalPrintRequest &request,
                                          const std::function<void(const NextSheet &)> &chosen);

} // namespace vazod::saidas
