#pragma once
// The consolidated company that holds a code, as the window's company box lists it
// (QryEmpresa): what the register, the ledger listing and the conferência run for.

#include "outputs_register/RegisterParameters.h"

namespace vazod::saidas::batch {

// Raises Invalid (BatchErrors.h) "Empresa não cadastrada." when no company holds it.
ConsolidatedCompany ChooseCompany(int code);

} // namespace vazod::saidas::batch
