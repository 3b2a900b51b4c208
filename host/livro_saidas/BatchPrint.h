#pragma once
// The batch command's side of a final print: its options as the answers the print
// asks for (--reimprimir, --continuar), its messages on standard error, and its
// output: a PDF file or a CUPS printer, and beside either the workbook. The print
// itself (ledger, lock, order of the writes) is the register's TFinalPrint.

#include "BatchOptions.h"
#include "dbe/StorageCheck.h"
#include "outputs_register/OutputsRegister.h"

namespace vazod::saidas::batch {

// Prints `p` as `o` asks, on the session of the alias "Data_Base". Raises Invalid for a
// print the ledger stands against without --reimprimir, ERegisterValidation for
// refused parameters, and any failure of the print. Nothing is committed before
// `check` (running beside the queries) has found the storage sound.
void PrintFinal(const BatchOptions &o, const RegisterParameters &p, dbe::StorageCheck &check);

} // namespace vazod::saidas::batch
