#pragma once
// Small helpers the routines share: reading arguments, returning Oracle-like
// results, and running a statement on the connection a function was called on.

#include <optional>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace vazod::hostdb {

// The argument as text; none for NULL.
std::optional<std::string> TextArg(sqlite3_value *value);

// Returns the text; empty text is NULL, as in Oracle.
void ResultText(sqlite3_context *context, std::string_view text);
void ResultError(sqlite3_context *context, const std::string &message);

// A prepared statement, finalized on every path.
class Statement {
  public:
    Statement(sqlite3 *db, const char *sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return rc_ == SQLITE_OK; }
    sqlite3_stmt *get() const { return stmt_; }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    std::string ErrorMessage() const;

  private:
    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
    int rc_;
};

} // namespace vazod::hostdb
