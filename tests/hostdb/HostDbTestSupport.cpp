#include "HostDbTestSupport.h"

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "dbe/sqlite/SqliteStatement.h"
#include "generator/StandIn.h"

namespace vazod::hostdb::test {

const std::filesystem::path &FixtureDir() {
    static const std::unique_ptr<TempDir> dir = [] {
        auto made = std::make_unique<TempDir>();
        CreateFixtureStandIn(made->path());
        return made;
    }();
    return dir->path();
}

namespace {

// The statement prepared and stepped once: `rc` is the first step's result.
struct Step {
    dbe::sqlite::Statement statement;
    sqlite3_stmt *stmt;
    int rc;
    Step(sqlite3 *db, const std::string &sql)
        : statement(db, sql), stmt(statement.get()), rc(statement.Step()) {}
};

} // namespace

std::optional<std::string> Text(sqlite3 *db, const std::string &sql) {
    Step step(db, sql);
    if (step.rc != SQLITE_ROW && step.rc != SQLITE_DONE) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        return std::nullopt;
    }
    if (step.rc == SQLITE_DONE || sqlite3_column_type(step.stmt, 0) == SQLITE_NULL)
        return std::nullopt;
    return std::string(reinterpret_cast<const char *>(sqlite3_column_text(step.stmt, 0)));
}

double Number(sqlite3 *db, const std::string &sql) {
    Step step(db, sql);
    if (step.rc != SQLITE_ROW && step.rc != SQLITE_DONE) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        return 0;
    }
    return step.rc == SQLITE_ROW ? sqlite3_column_double(step.stmt, 0) : 0;
}

std::string ErrorOf(sqlite3 *db, const std::string &sql) {
    char *error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return "";
    std::string message = error ? error : "";
    sqlite3_free(error);
    return message;
}

void Exec(sqlite3 *db, const std::string &sql) {
    std::string error = ErrorOf(db, sql);
    ASSERT_EQ(error, "") << sql;
}

} // namespace vazod::hostdb::test
