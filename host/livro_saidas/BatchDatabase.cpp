#include "BatchDatabase.h"

#include "BatchErrors.h"
#include "data/RotinasBanco.h"
#include "dbe/Connection.h"
#include "dbe/Error.h"
#include "errors/TraducaoErro.h"

namespace vazod::saidas::batch {

namespace {

// The engine's reason stays (the file or the server it could not reach), after a
// first line in the user's words. The URL is not repeated: it may carry a password.
// A connection the server ends while it is opened (the session's first statements) is
// said as a lost connection, as it is later on.
dbe::Handle *Open(const std::string &url) {
    try {
        return dbe::Engine::Instance().Connect(url);
    } catch (const std::exception &e) {
        if (dbe::sqlstate::IsConnectionLost(SqlStateOf(e))) throw;
        throw Failed{std::string("não foi possível abrir a base de dados.\n") + e.what()};
    }
}

} // namespace

BatchDatabase::BatchDatabase(const std::string &url) : connection_{Open(url)} {
    database_.SetDatabaseName(kDataBaseAlias);
    database_.AdoptHandle(connection_.handle);
    check_.emplace(*connection_.handle->connection);
}

void RequireSoundStorage(dbe::StorageCheck &check) {
    for (const std::string &damage : check.Damage())
        throw Failed{"a base de dados está danificada: " + damage};
}

} // namespace vazod::saidas::batch
