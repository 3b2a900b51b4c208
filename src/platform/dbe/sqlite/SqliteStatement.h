#pragma once
// A prepared SQLite statement, finalized on every path: the one owner of a
// sqlite3_stmt in the engine and in the stand-in's routines.
//
//   Statement s(db, "SELECT 1 FROM t WHERE id = ?1");
//   if (!s.ok()) throw ...(s.ErrorMessage());
//   sqlite3_bind_int64(s.get(), 1, id);
//   while (s.Step() == SQLITE_ROW) ...

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <utility>

namespace vazod::dbe::sqlite {

class Statement {
  public:
    Statement() = default;
    // Prepares the first statement of `sql`; ok() tells whether it compiled. `tail`,
    // when given, receives what follows that statement. A statement the caller keeps
    // for many runs is prepared persistent (SQLite plans it for reuse).
    Statement(sqlite3 *db, std::string_view sql, const char **tail = nullptr,
              bool persistent = false)
        : db_(db) {
        rc_ = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                 persistent ? SQLITE_PREPARE_PERSISTENT : 0u, &stmt_, tail);
    }
    // Takes over a statement prepared before (one kept for reuse).
    Statement(sqlite3 *db, sqlite3_stmt *stmt) : db_(db), stmt_(stmt), rc_(SQLITE_OK) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(Statement &&other) noexcept
        : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)), rc_(other.rc_) {}
    Statement &operator=(Statement &&other) noexcept {
        std::swap(db_, other.db_);
        std::swap(stmt_, other.stmt_);
        std::swap(rc_, other.rc_);
        return *this;
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return rc_ == SQLITE_OK; }
    // Null when the text held only blanks or comments.
    sqlite3_stmt *get() const { return stmt_; }
    // SQLITE_ROW, SQLITE_DONE or an error code (the preparation's when it failed).
    int Step() { return rc_ == SQLITE_OK ? sqlite3_step(stmt_) : rc_; }
    std::string ErrorMessage() const { return sqlite3_errmsg(db_); }
    int ErrorCode() const { return sqlite3_extended_errcode(db_); }
    // Gives up ownership (the statement goes back to a cache).
    sqlite3_stmt *release() { return std::exchange(stmt_, nullptr); }

  private:
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *stmt_ = nullptr;
    int rc_ = SQLITE_MISUSE;
};

} // namespace vazod::dbe::sqlite
