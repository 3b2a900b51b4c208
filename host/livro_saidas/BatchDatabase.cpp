#include "BatchDatabase.h"

#include "BatchErrors.h"
#include "data/RotinasBanco.h"
#include "dbe/Connection.h"

namespace vazod::saidas::batch {

BatchDatabase::BatchDatabase(const std::string &url)
    : connection_{dbe::Engine::Instance().Connect(url)} {
    database_.SetDatabaseName(kDataBaseAlias);
    database_.AdoptHandle(connection_.handle);
    check_.emplace(*connection_.handle->connection);
}

void RequireSoundStorage(dbe::StorageCheck &check) {
    for (const std::string &damage : check.Damage())
        throw Failed{"a base de dados está danificada: " + damage};
}

} // namespace vazod::saidas::batch
