#pragma once
// The database component: a connection known to queries by its alias (the
// DatabaseName, e.g. "Data_Base", found without regard to case through a registry of
// the live components), working either on a handle adopted from a host or on a
// connection of its own.
//
// Connecting by itself: when a query needs it while no handle is adopted, it opens
// the URL given by the environment variable VAZOD_DATABASE_URL or, without it, by the
// parameter "SERVER NAME" (e.g. "sqlite:/srv/vazod"), in its session, then runs
// AfterConnect once. Adopting a handle runs nothing: the owner has prepared it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/TStrings.h"
#include "dbe/Connection.h"

struct vazod_dbe_conn;

namespace vazod::db {

class TDataSet;

class TDatabase {
  public:
    TDatabase();
    ~TDatabase();
    TDatabase(const TDatabase &) = delete;
    TDatabase &operator=(const TDatabase &) = delete;

    // The alias queries name. Setting it registers the component under that name.
    const std::string &DatabaseName() const { return alias_; }
    void SetDatabaseName(const std::string &alias);

    std::string DriverName = "ORACLE";
    std::string SessionName = "Default";
    bool LoginPrompt = false;
    // name=value connection parameters; lookups ignore case, the first line wins.
    TStrings Params;
    // Runs after the component opened a connection of its own (not on adoption).
    std::function<void(TDatabase &)> AfterConnect;

    // Works on the host's connection from now on (closing the current one first).
    // A handle of another session raises "Database handle owned by a different session".
    void AdoptHandle(vazod_dbe_conn *handle);
    // Lets go of an adopted handle without closing it.
    void ReleaseHandle();
    vazod_dbe_conn *Handle() const { return handle_; }

    bool Connected() const;
    void Open();  // connects by itself unless a handle is adopted
    void Close(); // an adopted handle is only dropped; an own connection is closed
    void CloseDataSets();
    int DataSetCount() const { return static_cast<int>(dataSets_.size()); }

    // The connection, connecting by itself first when needed. Raises EDatabaseError.
    std::shared_ptr<dbe::Connection> Connection();

    // The live component of that alias, or nullptr.
    static TDatabase *Find(const std::string &alias);
    // Same, raising EDatabaseError "Unknown database: <alias>".
    static TDatabase &ForAlias(const std::string &alias);

    // Open datasets register here, so that CloseDataSets reaches them.
    void RegisterDataSet(TDataSet *ds);
    void UnregisterDataSet(TDataSet *ds);

  private:
    std::string OwnUrl() const;

    std::string alias_;
    vazod_dbe_conn *handle_ = nullptr; // adopted (host's) or own
    bool ownsHandle_ = false;
    std::shared_ptr<dbe::Connection> connection_;
    std::vector<TDataSet *> dataSets_;
};

} // namespace vazod::db
