#pragma once
// Registers SQL functions that share one ConnectionState. Each function holds its
// own reference to the state, released by SQLite when the function is replaced or
// the connection closes, so the state lives exactly as long as the connection.

#include <memory>

#include <sqlite3.h>

#include "routines/ConnectionState.h"

namespace vazod::hostdb {

using RoutineFunction = void (*)(sqlite3_context *, int, sqlite3_value **);

// Flags for RoutineRegistrar::Add.
// Pure: same result for the same arguments, no side effects; usable in views.
inline constexpr int kPure = SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
// Reads the session, changes nothing; usable in views.
inline constexpr int kReadsSession = SQLITE_INNOCUOUS;
// Changes the session or the database: only in statements, never from a view or trigger.
inline constexpr int kChangesSession = SQLITE_DIRECTONLY;

class RoutineRegistrar {
  public:
    RoutineRegistrar(sqlite3 *db, std::shared_ptr<ConnectionState> state);

    // Raises core::EDatabaseError when SQLite refuses the registration.
    void Add(const char *name, int argCount, RoutineFunction function, int flags);

  private:
    sqlite3 *db_;
    std::shared_ptr<ConnectionState> state_;
};

// The state of the connection a function runs on.
ConnectionState &StateOf(sqlite3_context *context);

} // namespace vazod::hostdb
