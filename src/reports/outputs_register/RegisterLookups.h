#pragma once
// Look-ups the register's parameters need, for the window and the batch command alike:
// the consolidated company that holds a company code, and the name of a state.

#include <optional>
#include <string>

#include "outputs_register/RegisterParameters.h"

namespace vazod::db {
class TDataSet;
}

namespace vazod::saidas {

// Moves `list` (the open company list QryEmpresa) to the entry of the consolidated
// company that holds `code`: the entry keyed by the code, else the entry whose company
// list holds it (the code is not the lowest of its group). False, with the cursor
// where it was, when no entry holds it.
bool LocateConsolidatedCompany(db::TDataSet &list, int code);

// The consolidated company of the current row of `list` (QryEmpresa), for the window
// and the batch command alike. Raises core::Exception when its list of codes is not
// whole: an entry that is not a code, a list without the group's own code, or fewer
// codes than the group has companies (a list the database cut short).
ConsolidatedCompany ReadConsolidatedCompany(const db::TDataSet &list);

// The name of the state `uf` in zarav_oza.estado; none when it is not registered.
std::optional<std::string> StateName(const std::string &uf);

} // namespace vazod::saidas
