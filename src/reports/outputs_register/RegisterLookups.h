#pragma once
// Look-ups the register's parameters need, for the window and the batch command alike:
// the consolidated company that holds a company code, and the name of a state.

#include <optional>
#include <string>

namespace vazod::db {
class TDataSet;
}

namespace vazod::saidas {

// Moves `list` (the open company list QryEmpresa) to the entry of the consolidated
// company that holds `code`: the entry keyed by the code, else the entry whose company
// list holds it (the code is not the lowest of its group). False, with the cursor
// where it was, when no entry holds it.
bool LocateConsolidatedCompany(db::TDataSet &list, int code);

// The name of the state `uf` in zarav_oza.estado; none when it is not registered.
std::optional<std::string> StateName(const std::string &uf);

} // namespace vazod::saidas
