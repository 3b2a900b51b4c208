#pragma once
// A copy of the fixture stand-in in a temporary folder, with "Data_Base" working on a
// host connection to it, as after DBSync. Tests may write to it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/FormatSettings.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "dbe/Engine.h"
#include "generator/StandIn.h"

namespace vazod::saidas::test {

inline std::filesystem::path FreshFixtureDir() {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("vazod-data-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    hostdb::CreateFixtureStandIn(dir);
    return dir;
}

class StandInTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = FreshFixtureDir();
        host = dbe::Engine::Instance().Connect("sqlite:" + dir.string());
        database = std::make_unique<db::TDatabase>();
        database->SetDatabaseName("Data_Base");
        database->AdoptHandle(host);
    }
    void TearDown() override {
        database.reset();
        dbe::Engine::Instance().Disconnect(host);
        std::filesystem::remove_all(dir);
    }

    // First column of the first row as text ("" for NULL or no row).
    std::string Scalar(const std::string &sql) {
        db::TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.Add(sql);
        q.Open();
        return q.IsEmpty() ? "" : q.Fields[0].AsString();
    }
    void Exec(const std::string &sql) {
        db::TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.Add(sql);
        q.ExecSQL();
    }

    core::ScopedFormatSettings brazil{core::FormatSettings::Brazilian()};
    std::filesystem::path dir;
    vazod_dbe_conn *host = nullptr;
    std::unique_ptr<db::TDatabase> database;
};

} // namespace vazod::saidas::test
