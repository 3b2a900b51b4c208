#pragma once
// A stand-in for imports (no demo companies, no documents) on the engine a test's
// parameter names: "sqlite" (a folder of its own) or "postgresql" (a database of the
// test server; Available() is false without one, and the test skips saying so).

#include <memory>
#include <string>

#include "PgTestDatabase.h"
#include "TempDir.h"
#include "generator/StandIn.h"

namespace vazod::hostdb::test {

class ImportStandIn {
  public:
    explicit ImportStandIn(const std::string &engine) {
        if (engine == "postgresql") {
            if (dbe::testing::PgServerUrl().empty()) return;
            server_ = std::make_unique<dbe::testing::PgTestDatabase>();
            url_ = server_->Url();
        } else {
            url_ = "sqlite:" + (dir_.path() / "db").string();
        }
        StandInOptions options;
        options.documents = 0;
        options.demoCompanies = false;
        CreateStandInAt(url_, options);
    }

    bool Available() const { return !url_.empty(); }
    const std::string &Url() const { return url_; }
    // A folder beside the stand-in, for the files a test imports.
    std::filesystem::path Dir() const { return dir_.path(); }

  private:
    vazod::test::TempDir dir_;
    std::unique_ptr<dbe::testing::PgTestDatabase> server_;
    std::string url_;
};

} // namespace vazod::hostdb::test
