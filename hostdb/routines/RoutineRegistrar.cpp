/*
 * Ties C functions to a SQLite connection so that they share one session state: Add passes SQLite
 * a heap-allocated shared_ptr, StateOf reads it back during a call, and ReleaseState deletes it.
 */
#include "routines/RoutineRegistrar.h"

#include <string>

#include "core/Exceptions.h"

namespace vazod::hostdb {

ConnectionState::ConnectionState() : nls(BrazilianNls()) {}

std::map<std::string, std::string> BrazilianNls() {
    return {{"NLS_LANGUAGE", "BRAZILIAN PORTUGUESE"},
            {"NLS_TERRITORY", "BRAZIL"},
            {"NLS_DATE_FORMAT", "DD/MM/YYYY"},
            {"NLS_NUMERIC_CHARACTERS", ",."}};
}

namespace {

void ReleaseState(void *p) {
    delete static_cast<std::shared_ptr<ConnectionState> *>(p);
}

} // namespace

RoutineRegistrar::RoutineRegistrar(sqlite3 *db, std::shared_ptr<ConnectionState> state)
    : db_(db), state_(std::move(state)) {}

void RoutineRegistrar::Add(const char *name, int argCount, RoutineFunction function, int flags) {
    // Each function needs its own heap copy, because SQLite runs the destructor once per
    // registration and a common pointer would be deleted repeatedly.
    auto *ref = new std::shared_ptr<ConnectionState>(state_);
    // On failure SQLite calls the destructor itself, so ref is never leaked.
    int rc = sqlite3_create_function_v2(db_, name, argCount, SQLITE_UTF8 | flags, ref, function,
                                        nullptr, nullptr, ReleaseState);
    if (rc != SQLITE_OK) {
        throw core::EDatabaseError(
            std::string("cannot register ") + name + ": " + sqlite3_errmsg(db_), rc);
    }
}

ConnectionState &StateOf(sqlite3_context *context) {
    // The cast is unchecked, so this works only inside functions registered through Add.
    return **static_cast<std::shared_ptr<ConnectionState> *>(sqlite3_user_data(context));
}

} // namespace vazod::hostdb
