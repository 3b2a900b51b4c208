#pragma once
// Test fixture helpers: an engine connection on sqlite::memory: and a way to read
// the first value of a statement as text ("<NULL>" for NULL).

#include <sqlite3.h>

#include <memory>
#include <string>

#include "dbe/Connection.h"
#include "dbe/Engine.h"

namespace vazod::dbe::testing {

class MemoryConnection {
  public:
    MemoryConnection() : handle_(Engine::Instance().Connect("sqlite::memory:")) {}
    ~MemoryConnection() { Engine::Instance().Disconnect(handle_); }
    MemoryConnection(const MemoryConnection &) = delete;
    MemoryConnection &operator=(const MemoryConnection &) = delete;

    Connection &operator*() const { return *handle_->connection; }
    Connection *operator->() const { return handle_->connection.get(); }
    Handle *handle() const { return handle_; }
    sqlite3 *native() const { return static_cast<sqlite3 *>(handle_->connection->Native()); }

    // Runs SQLite text directly (fixtures: tables in the attached schemas).
    void Native(const std::string &sql) const {
        char *error = nullptr;
        if (sqlite3_exec(native(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(message + " in: " + sql);
        }
    }

    // First column of the first row of an Oracle statement ("<NULL>", "<NO ROW>").
    std::string First(const std::string &oracleSql, const std::string &bindName = {},
                      const Value &bindValue = {}) const {
        auto cursor = handle_->connection->Prepare(oracleSql);
        if (!bindName.empty()) cursor->Bind(bindName, bindValue);
        cursor->Execute();
        if (!cursor->Next()) return "<NO ROW>";
        if (cursor->KindAt(0) == Value::Kind::Null) return "<NULL>";
        return std::string(cursor->TextAt(0));
    }

  private:
    Handle *handle_;
};

} // namespace vazod::dbe::testing
