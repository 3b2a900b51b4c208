#include "dbe/sqlite/SqliteDb.h"

#include "core/Text.h"
#include "dbe/Error.h"

namespace vazod::dbe::sqlite {

sqlite3 *SqliteDb::Get() const {
    if (!db) throw Error("Database connection is closed");
    return db;
}

namespace {

constexpr int kStepsBetweenChecks = 1000;

int StopWhenInterrupted(void *self) {
    return static_cast<SqliteDb *>(self)->Stopped() ? 1 : 0;
}

} // namespace

SqliteDb::SqliteDb(sqlite3 *native, bool owned) : db(native), owned(owned) {
    if (db) sqlite3_progress_handler(db, kStepsBetweenChecks, StopWhenInterrupted, this);
}

void SqliteDb::Close() {
    FinalizeKept();
    if (db) sqlite3_progress_handler(db, 0, nullptr, nullptr);
    if (owned && db) sqlite3_close_v2(db);
    db = nullptr;
}

void SqliteDb::FinalizeKept() {
    for (auto &[sql, stmt] : kept_)
        sqlite3_finalize(stmt);
    kept_.clear();
}

Statement SqliteDb::Take(const std::string &sql, const char **tail) {
    auto found = kept_.find(sql);
    if (found == kept_.end()) return Statement(Get(), sql, tail, caching_);
    Statement statement(db, found->second);
    kept_.erase(found);
    if (tail) *tail = nullptr;
    return statement;
}

void SqliteDb::Keep(const std::string &sql, Statement statement) {
    if (!caching_ || !db || !statement.get() || kept_.size() >= kMaxKept) return;
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    kept_.emplace(sql, statement.release());
}

bool SqliteDb::ChangesSchema(std::string_view sql) {
    const size_t start = sql.find_first_not_of(" \t\r\n(");
    if (start == std::string_view::npos) return false;
    const std::string word = core::UpperCase(sql.substr(start, 6));
    for (std::string_view verb : {"CREATE", "DROP", "ALTER", "ATTACH", "DETACH"})
        if (word.starts_with(verb)) return true;
    return false;
}

void SqliteDb::SetCaching(bool on) {
    caching_ = on;
    if (!on) FinalizeKept();
}

} // namespace vazod::dbe::sqlite
