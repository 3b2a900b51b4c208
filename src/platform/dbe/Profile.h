#pragma once
// What a database adds to the engine's connections, registered by whoever provides
// it (the stand-in host database registers its own): the schemas the statements
// name (attached by the SQLite driver, schemas of the server on PostgreSQL), the
// tables private to each connection, and a hook run on every new native connection
// (server-side routines of an embedded database, private tables).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbe/Api.h"

namespace vazod::dbe {

class Connection;

struct ConnectionProfile {
    std::vector<std::string> schemas;       // lower case, in attach order
    std::vector<std::string> privateTables; // "schema.table", lower case
    // Runs once on every connection the engine opens or adopts, after the driver's
    // own set-up; raises dbe::Error (or any exception) to refuse the connection.
    std::function<void(Connection &)> prepare;
    // Runs on a connection opened beside another to read what it reads (after
    // `prepare`): gives it the session state of `from` (the company, the NLS
    // parameters, the roles) that its statements may depend on.
    std::function<void(Connection &from, Connection &to)> share;
};

// Replaces the profile; connections opened before keep what they got.
VAZOD_DBE_API void SetConnectionProfile(ConnectionProfile profile);
// The current profile (an empty one until something registers it). Never null.
VAZOD_DBE_API std::shared_ptr<const ConnectionProfile> CurrentProfile();

// The engine, before its first connection: a host that links the engine alone and
// registered no profile gets the stand-in's, from libvazod_standin in the engine's own
// folder (loading it registers it). Nothing when that library is not there.
void LoadStandInProfileWhenNone();

// Drivers: runs the profile's hook on a new connection; failures become dbe::Error.
void RunProfileSetUp(Connection &connection);
// Drivers: runs the profile's `share` hook; failures become dbe::Error.
void RunProfileShare(Connection &from, Connection &to);

} // namespace vazod::dbe
