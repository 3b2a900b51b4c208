#pragma once
// The batch command's database: the engine's connection by URL, adopted by the alias
// "Data_Base" and its storage checked before anything is read (a damaged file would
// end the queries early and print part of the book as if it were all of it);
// disconnected when it goes.

#include <string>

#include "db/TDatabase.h"
#include "dbe/Engine.h"

namespace vazod::saidas::batch {

class BatchDatabase {
  public:
    // Raises Failed (BatchErrors.h) for a damaged database, what the engine raises
    // for one it cannot open.
    explicit BatchDatabase(const std::string &url);
    BatchDatabase(const BatchDatabase &) = delete;
    BatchDatabase &operator=(const BatchDatabase &) = delete;

    db::TDatabase &Database() { return database_; }

  private:
    struct Disconnect {
        dbe::Handle *handle;
        ~Disconnect() { dbe::Engine::Instance().Disconnect(handle); }
    } connection_; // the handle outlives the database that adopts it
    db::TDatabase database_;
};

} // namespace vazod::saidas::batch
