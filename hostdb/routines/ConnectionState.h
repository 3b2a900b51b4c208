#pragma once
// What the stand-in keeps per connection, the way an Oracle session keeps package
// variables and session settings: the company of RIV_AVOZE, the session user, the
// NLS parameters, the enabled roles and the pending accounting inconsistencies.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sqlite3.h>

namespace vazod::hostdb {

struct SqliteValueFree {
    void operator()(sqlite3_value *v) const { sqlite3_value_free(v); }
};
using SqliteValuePtr = std::unique_ptr<sqlite3_value, SqliteValueFree>;

// One inconsistency of the online accounting waiting to be recorded.
struct PendingInconsistency {
    SqliteValuePtr codigoEmpresa, data, chave, especie, documento, descricaoErro;
    bool recorded = false;
};

// The host database's own settings (a Brazilian installation): what a session has
// from the start and what SET_NLS_PARAMETERS sets.
std::map<std::string, std::string> BrazilianNls();

struct ConnectionState {
    std::optional<long long> empresa;       // RIV_AVOZE.SET_EMPRESA; none until set
    std::optional<std::string> usuario;     // set_usuario; none means the default user
    std::map<std::string, std::string> nls; // NLS parameter name -> value
    std::set<std::string> papeis;           // roles enabled by SET ROLE
    std::vector<PendingInconsistency> inconsistencias;

    ConnectionState();
};

} // namespace vazod::hostdb
