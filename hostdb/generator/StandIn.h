#pragma once
// Creating a stand-in host database: the demo one of any size, and the small fixed
// fixture that tests read back (its figures are in generator/Fixture.h).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <sqlite3.h>

#include "core/Exceptions.h"

namespace vazod::dbe {
class Connection;
}

namespace vazod::hostdb {

struct StandInOptions {
    std::int64_t documents = 5000; // rows of zovir_ari.nota_fiscal_saida
    std::uint64_t seed = 1;        // the same seed gives the same database
    // The documents are spread evenly over `months` months from the first day.
    int firstYear = 2026, firstMonth = 1, firstDay = 1;
    int months = 6;
    bool force = false; // replace the stand-in files of a non-empty directory
    // Password of the role RODEV_OZOZ; without one the role cannot be enabled.
    std::optional<std::string> rolePassword;
    // The seven demo companies (and their documents). Without them (documents must be
    // 0) the stand-in holds the reference rows only: what imported files go into.
    bool demoCompanies = true;
    // Called now and then while the documents are written, and once at the end.
    std::function<void(std::int64_t done, std::int64_t total)> progress;
};

struct StandInSummary {
    std::int64_t documents = 0, items = 0, nfeVoids = 0, nfceVoids = 0;
    std::uint64_t checksum = 0; // ContentChecksum of the result
};

// The target directory holds files (the database holds the schemas) and force was
// not given.
class StandInDirectoryNotEmpty : public core::Exception {
  public:
    using core::Exception::Exception;
};

// Creates dir (when missing) and the five schema files in it with the reference
// rows and `documents` demo documents. The files are written under temporary names
// and renamed at the end, so a failure leaves no half-made stand-in behind.
// Raises StandInDirectoryNotEmpty, core::EDatabaseError or core::Exception.
StandInSummary CreateStandIn(const std::filesystem::path &dir, const StandInOptions &options);

// Whether dir holds a stand-in whose files were made by this build's schema scripts.
// Each file carries a stamp of the scripts (its user_version), so a stand-in kept
// from an older build, which may lack a table or an index added since, is told
// apart and can be made again.
bool StandInIsCurrent(const std::filesystem::path &dir);

// The same with the fixture's documents; the role password is fixture::kRolePassword.
StandInSummary CreateFixtureStandIn(const std::filesystem::path &dir, bool force = false);

// The same at a database URL: "sqlite:DIR", or "postgresql://..." where the five
// schemas, the engine's compat functions and the routines are created in one transaction
// (force drops the schemas first) and the rows are sent with COPY.
StandInSummary CreateStandInAt(const std::string &url, const StandInOptions &options);
StandInSummary CreateFixtureStandInAt(const std::string &url, bool force = false);

// A digest of every row of every table of the five schemas, the same for the same
// rows on either engine (numbers and dates compared as numbers, rows in any order).
std::uint64_t ContentChecksum(dbe::Connection &connection);
std::uint64_t ContentChecksum(sqlite3 *db);

// Row counts and checksum of the stand-in on the connection.
StandInSummary Summarize(dbe::Connection &connection);

} // namespace vazod::hostdb
