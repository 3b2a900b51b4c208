#include "dbe/sqlite/SqliteErrors.h"

namespace vazod::dbe::sqlite {

std::string SqlStateOf(int extendedCode, std::string_view message) {
    switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return sqlstate::kLockNotAvailable;
    case SQLITE_READONLY: return sqlstate::kReadOnly;
    case SQLITE_PERM:
    case SQLITE_AUTH: return sqlstate::kInsufficientPrivilege;
    case SQLITE_INTERRUPT: return sqlstate::kQueryCanceled;
    case SQLITE_CONSTRAINT: return "23000";
    case SQLITE_FULL: return "53100";
    case SQLITE_IOERR: return "58030";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return "XX001";
    case SQLITE_ERROR:
        // SQLite gives a missing object only in its message.
        if (message.starts_with("no such table")) return sqlstate::kUndefinedTable;
        if (message.starts_with("no such column")) return "42703";
        if (message.starts_with("no such function")) return "42883";
        return {};
    default: return {};
    }
}

Error SqliteError(const std::string &message, int extendedCode) {
    return Error(message, extendedCode, SqlStateOf(extendedCode, message));
}

Error LastError(sqlite3 *db) {
    return SqliteError(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
}

} // namespace vazod::dbe::sqlite
