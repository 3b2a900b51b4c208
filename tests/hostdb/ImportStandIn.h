#pragma once
// The fixture of the importers' tests: a stand-in for imports (the reference rows,
// no demo companies) on the engine the test's parameter names ("sqlite" in a
// temporary folder, "postgresql" in a database of its own; skipped, saying so,
// without a server), and a connection to it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HostDbTestSupport.h"
#include "PgTestDatabase.h"
#include "dbe/Connection.h"
#include "dbe/Engine.h"
#include "generator/StandIn.h"

namespace vazod::hostdb::test {

class ImportStandIn : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (GetParam() == "postgresql") {
            if (dbe::testing::PgServerUrl().empty()) GTEST_SKIP() << dbe::testing::kNoPgServer;
            server_ = std::make_unique<dbe::testing::PgTestDatabase>();
            url_ = server_->Url();
        } else {
            url_ = "sqlite:" + (dir_.path() / "db").string();
        }
        StandInOptions options;
        options.documents = 0;
        options.demoCompanies = false;
        CreateStandInAt(url_, options);
        handle_ = dbe::Engine::Instance().Connect(url_);
    }
    void TearDown() override {
        if (handle_) dbe::Engine::Instance().Disconnect(handle_);
    }

    dbe::Connection &Db() { return *handle_->connection; }

    TempDir dir_;
    std::unique_ptr<dbe::testing::PgTestDatabase> server_;
    std::string url_;
    dbe::Handle *handle_ = nullptr;
};

} // namespace vazod::hostdb::test
