/*
 * Opens, adopts and drops one engine connection and closes the datasets that run on it.
 * AdoptHandle resolves a host's handle, Open connects from a URL, and Close clears handle,
 * ownership and connection together, disconnecting only an owned handle. Queries come in through
 * Connection, which opens on first need. A registry under a mutex lists the live objects, so that
 * Find can turn an alias into one of them.
 */
#include "db/TDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "core/Exceptions.h"
#include "core/Text.h"
#include "db/DbError.h"
#include "db/TDataSet.h"
#include "dbe/Engine.h"

namespace vazod::db {

namespace {

// Every live component, to find one by alias.
std::mutex registryMutex;
// Built on first use, so a TDatabase defined at namespace scope in another source file can
// register during static initialization. Callers hold registryMutex.
std::vector<TDatabase *> &Registry() {
    static std::vector<TDatabase *> registry;
    return registry;
}

} // namespace

TDatabase::TDatabase() {
    std::lock_guard lock(registryMutex);
    Registry().push_back(this);
}

TDatabase::~TDatabase() {
    try {
        Close();
    } catch (...) {
        // A destructor cannot report; the engine has already dropped what it could.
    }
    for (TDataSet *ds : std::vector<TDataSet *>(dataSets_))
        UnregisterDataSet(ds);
    std::lock_guard lock(registryMutex);
    auto &r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void TDatabase::SetDatabaseName(const std::string &alias) {
    alias_ = alias;
}

TDatabase *TDatabase::Find(const std::string &alias) {
    std::lock_guard lock(registryMutex);
    // When two components share an alias, the one constructed first is found. One without an alias
    // is never found.
    for (TDatabase *db : Registry())
        if (!db->alias_.empty() && core::SameText(db->alias_, alias)) return db;
    return nullptr;
}

TDatabase &TDatabase::ForAlias(const std::string &alias) {
    if (TDatabase *db = Find(alias)) return *db;
    throw core::EDatabaseError("Unknown database: " + alias);
}

bool TDatabase::Connected() const {
    return connection_ && connection_->IsOpen();
}

void TDatabase::AdoptHandle(vazod_dbe_conn *handle) {
    // The old connection goes first, so if Resolve throws the component is left with no
    // connection, not with the previous one.
    Close();
    connection_ = EngineCall([&] { return dbe::Engine::Instance().Resolve(handle, SessionName); });
    handle_ = handle;
    ownsHandle_ = false;
}

void TDatabase::ReleaseHandle() {
    if (ownsHandle_) return; // only an adopted handle is released
    CloseDataSets();
    handle_ = nullptr;
    connection_.reset();
}

std::string TDatabase::OwnUrl() const {
    // A variable that is set but empty counts as unset.
    if (const char *env = std::getenv("VAZOD_DATABASE_URL"); env && *env) return env;
    return Params.Values("SERVER NAME");
}

void TDatabase::Open() {
    if (Connected()) return;
    // Going on from here would move the queries of an adopting component to the database of OwnUrl
    // without notice.
    if (handle_ && !ownsHandle_)
        throw core::EDatabaseError("Database handle is no longer valid"); // the host closed it
    const std::string url = OwnUrl();
    if (url.empty())
        throw core::EDatabaseError(
            "No database to connect to: set VAZOD_DATABASE_URL or the SERVER NAME parameter of " +
            (alias_.empty() ? std::string("the database") : alias_));
    handle_ = EngineCall([&] { return dbe::Engine::Instance().Connect(url, SessionName); });
    ownsHandle_ = true;
    // Set before AfterConnect runs, so that a query made there finds the connection and does not
    // start a second Open.
    connection_ = handle_->connection;
    // The connection stays open when a statement of AfterConnect fails; the error
    // goes to whoever caused the connect, and the statements are not repeated.
    if (AfterConnect) AfterConnect(*this);
}

void TDatabase::Close() {
    CloseDataSets();
    if (ownsHandle_ && handle_) dbe::Engine::Instance().Disconnect(handle_);
    handle_ = nullptr;
    ownsHandle_ = false;
    // Queries hold shared pointers of their own, so this drops just one reference.
    connection_.reset();
}

void TDatabase::CloseDataSets() {
    // A closing TQuery takes itself out of dataSets_, which would invalidate the iterators of a
    // loop over the member itself.
    for (TDataSet *ds : std::vector<TDataSet *>(dataSets_))
        ds->Close();
}

std::shared_ptr<dbe::Connection> TDatabase::Connection() {
    // Only a missing connection is opened here. One that is held but has been closed raises
    // instead of reconnecting.
    if (!connection_) Open();
    if (!connection_->IsOpen()) throw core::EDatabaseError("Database connection is closed");
    return connection_;
}

void TDatabase::RegisterDataSet(TDataSet *ds) {
    if (std::find(dataSets_.begin(), dataSets_.end(), ds) == dataSets_.end())
        dataSets_.push_back(ds);
}

void TDatabase::UnregisterDataSet(TDataSet *ds) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), ds), dataSets_.end());
}

} // namespace vazod::db
