#pragma once
// The company of an imported file: found by the consolidation key of the register
// (CNPJ or CPF, state registration, person type, state), or created.

#include <vector>

#include "importer/StandInImport.h"

namespace vazod::hostdb {

struct CompanyOfFile {
    int codigo = 0;           // the lowest code of the consolidated company
    std::vector<int> codigos; // every code of it
    bool created = false;
};

// Inside the caller's transaction. Raises EImportRefused for a company the file
// names badly (no CNPJ/CPF, no state), core::EDatabaseError.
CompanyOfFile FindOrCreateCompany(dbe::Connection &c, const ImportedCompany &company);

} // namespace vazod::hostdb
