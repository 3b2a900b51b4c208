#pragma once
// A "Data_Base" database working on a host connection to sqlite::memory:, as after
// DBSync. Tests create their tables through Native().

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "dbe/Engine.h"

namespace vazod::db::testing {

class DbFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        host = dbe::Engine::Instance().Connect("sqlite::memory:");
        database.SetDatabaseName("Data_Base");
        database.AdoptHandle(host);
    }
    void TearDown() override {
        database.Close();
        dbe::Engine::Instance().Disconnect(host);
    }

    sqlite3 *NativeDb() const { return static_cast<sqlite3 *>(host->connection->Native()); }
    void Native(const std::string &sql) const {
        char *error = nullptr;
        if (sqlite3_exec(NativeDb(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(message + " in: " + sql);
        }
    }
    // A query on the alias with the given lines.
    static void Lines(TQuery &q, std::initializer_list<const char *> lines) {
        q.DatabaseName = "data_base";
        q.SQL.Clear();
        for (const char *l : lines)
            q.SQL.Add(l);
    }

    vazod_dbe_conn *host = nullptr;
    TDatabase database;
};

} // namespace vazod::db::testing
