#include "profile/StandInProfile.h"

#include "dbe/Connection.h"
#include "dbe/Profile.h"
#include "routines/StandInConnection.h"
#include "schema/SchemaScripts.h"

namespace vazod::hostdb {

namespace {

void PrepareConnection(dbe::Connection &connection) {
    if (connection.DriverName() == "sqlite") {
        auto *db = static_cast<sqlite3 *>(connection.Native());
        RegisterRoutines(db);
        CreatePrivateTables(db);
    } else {
        connection.ExecuteNative(PostgresScript("private_tables"));
    }
}

void ShareConnection(dbe::Connection &from, dbe::Connection &to) {
    if (from.DriverName() == "sqlite" && to.DriverName() == "sqlite")
        ShareSessionState(static_cast<sqlite3 *>(from.Native()),
                          static_cast<sqlite3 *>(to.Native()));
}

// Registered when the image holding this file is loaded.
const bool registered = (RegisterStandInProfile(), true);

} // namespace

void RegisterStandInProfile() {
    dbe::ConnectionProfile profile;
    for (const SchemaScript &script : SchemaScripts())
        profile.schemas.emplace_back(script.schema);
    profile.privateTables = {"vazod.clausula_in", "vazod.vazod_session"};
    profile.prepare = PrepareConnection;
    profile.share = ShareConnection;
    dbe::SetConnectionProfile(std::move(profile));
}

} // namespace vazod::hostdb
