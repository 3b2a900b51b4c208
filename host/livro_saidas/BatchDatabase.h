#pragma once
// The batch command's database: the engine's connection by URL, adopted by the alias
// "Data_Base", and its storage checked beside everything that follows (a damaged file
// would end the queries early and print part of the book as if it were all of it): a
// print waits for the check before anything is made final (RequireSoundStorage);
// disconnected when it goes.

#include <optional>
#include <string>

#include "db/TDatabase.h"
#include "dbe/Engine.h"
#include "dbe/StorageCheck.h"

namespace vazod::saidas::batch {

class BatchDatabase {
  public:
    // Raises Failed, with the engine's reason, for a database it cannot open. The storage check
    // starts here, on connections and threads of its own.
    explicit BatchDatabase(const std::string &url);
    BatchDatabase(const BatchDatabase &) = delete;
    BatchDatabase &operator=(const BatchDatabase &) = delete;

    db::TDatabase &Database() { return database_; }
    dbe::StorageCheck &StorageCheck() { return *check_; }

  private:
    struct Disconnect {
        dbe::Handle *handle;
        ~Disconnect() { dbe::Engine::Instance().Disconnect(handle); }
    } connection_; // the handle outlives the database that adopts it
    db::TDatabase database_;
    std::optional<dbe::StorageCheck> check_; // stopped and joined before the rest goes
};

// Raises Failed (BatchErrors.h) naming the damaged file when the check (waited for)
// found one.
void RequireSoundStorage(dbe::StorageCheck &check);

} // namespace vazod::saidas::batch
