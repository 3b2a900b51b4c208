#pragma once
// The process's one database engine, shared by the host and the plug-in as they
// shared one engine before: named sessions, connections reached through handles,
// drivers chosen by URL. A handle (vazod_dbe_conn *, the C API's connection) is what
// a host passes to a plug-in; a database of another session cannot use it.

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dbe/Api.h"
#include "dbe/Connection.h"
#include "dbe/Driver.h"

// The C API's connection: the engine connection and the message of the last failed
// C call on it.
struct vazod_dbe_conn {
    std::shared_ptr<vazod::dbe::Connection> connection;
    std::string lastError;
};

namespace vazod::dbe {

using Handle = vazod_dbe_conn;

inline constexpr const char *kDefaultSession = "Default";
inline constexpr const char *kForeignHandleMessage = "Database handle owned by a different session";

class VAZOD_DBE_API Engine {
  public:
    static Engine &Instance();

    // A new handle on a connection opened by URL in the session; the caller closes it
    // with Disconnect. Raises dbe::Error (unknown URL, missing files, ...).
    Handle *Connect(std::string_view url, std::string_view session = kDefaultSession);
    // A new handle on a native connection its owner keeps open (never closed here).
    Handle *Adopt(std::string_view driver, void *native,
                  std::string_view session = kDefaultSession);
    // Closes the handle's connection (an adopted one is only let go) and frees it.
    void Disconnect(Handle *handle);

    // The connection behind a live handle, for a user in `session`. Raises
    // "Invalid database handle" for anything that is not a live handle and
    // "Database handle owned by a different session" across sessions.
    std::shared_ptr<Connection> Resolve(Handle *handle, std::string_view session) const;
    bool IsLive(const Handle *handle) const;

    void RegisterDriver(std::unique_ptr<Driver> driver);
    // Session names in use (created by their first connection; "Default" always).
    std::vector<std::string> Sessions() const;

  private:
    Engine();
    Driver &DriverFor(std::string_view url) const;
    Driver &DriverNamed(std::string_view name) const;
    Handle *Track(std::shared_ptr<Connection> connection);
    std::string SessionName(std::string_view session);

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Driver>> drivers_;
    std::set<const Handle *> live_;
    std::vector<std::string> sessions_;
};

} // namespace vazod::dbe
