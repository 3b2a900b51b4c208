// vazod-hostdb: creates a stand-in host database with demo data or the test fixture.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "generator/PrintingGrants.h"
#include "generator/StandIn.h"
#include "importer/ImportEfdCommand.h"
#include "nfe_import/ImportNfeCommand.h"
#include "version/VersionText.h"

namespace {

constexpr const char *kUsage = R"(Usage:
  vazod-hostdb create TARGET [--documents N] [--seed S] [--force]
                             [--start DD/MM/YYYY] [--months M]
                             [--role-password-file FILE]
  vazod-hostdb fixture TARGET [--force]
  vazod-hostdb check sqlite:DIR
  vazod-hostdb import-nfe TARGET [--substituir] FILE|DIR...
  vazod-hostdb grant postgresql://... ROLE
  vazod-hostdb import-efd TARGET FILE... [--substituir]
  vazod-hostdb --help
  vazod-hostdb --version

Creates a stand-in of the host system's database at TARGET:
  sqlite:DIR         one SQLite file per schema in DIR (vazod.db, zovir_ari.db,
                     zarav_oza.db, rivav_udo.db, ruzuz_aze.db), to be attached
                     under the schema names;
  postgresql://...   the five schemas in a PostgreSQL database (a libpq URI, e.g.
                     postgresql://USER@HOST:PORT/DB or postgresql:///DB?host=/run/dir),
                     with the engine's Oracle functions and the host's routines.
The same seed writes the same rows (the same checksum) on either engine.

create   fills it with deterministic demo data: seven companies (3 and 7 share a
         CNPJ and consolidate), the 27 states, CFOPs, order categories, series,
         N output documents spread evenly over the period (NF-e, NFC-e, fiscal
         coupons, cancelled and denied ones, ICMS-ST, IPI, Fundersul...) and voided
         NF-e and NFC-e number ranges.
fixture  writes the small fixed data set of November 2011 that the tests read.
check    tells whether DIR holds a stand-in whose tables, views and indexes this
         build's schema scripts made (each file carries their stamp). A stand-in
         an older build made may lack what the program now reads: make it again
         with --force.
grant    gives the existing PostgreSQL role ROLE what printing the book needs
         on the stand-in at the URL, and nothing more: reading what the register
         reads (the book's view, not the documents' tables), writing the ledger
         of printed books, the routines, the session's temporary tables (the list
         is hostdb/schema/postgresql/grants.sql). Run it as the stand-in's owner.

%IMPORT%
%IMPORTNFE%
Options:
  --documents N   number of output documents (default 5000)
  --seed S        seed of the demo data; the same seed gives the same database
                  (default 1)
  --start D       first day of the period, DD/MM/YYYY (default 01/01/2026)
  --months M      length of the period in months, 1 to 120 (default 6: the
                  default period is 01/01/2026 to 30/06/2026)
  --force         replace the stand-in files of a directory that is not empty
                  (other files in it are left alone), or the stand-in's schemas
                  of a PostgreSQL database
  --role-password-file FILE
                  password of the role RODEV_OZOZ, from the first line of FILE;
                  the environment variable VAZOD_ROLE_PASSWORD is read when this
                  option is absent. Without either, the role cannot be enabled.
                  Only a salted hash of the password is stored.
  --help          show this text
  --version       show the version, and the libraries it was built with

Progress goes to stderr. Exit status: 0 done, 2 invalid command line, 1 failure
(for check: 0 current, 1 made by another build or no stand-in; for grant: 1 also
for a role the server does not have).
)";

std::string Usage() {
    std::string text = kUsage;
    text.replace(text.find("%IMPORT%"), 8, vazod::hostdb::kImportEfdUsage);
    text.replace(text.find("%IMPORTNFE%"), 11, vazod::hostdb::kImportNfeUsage);
    return text;
}

struct UsageError {
    std::string message;
};

template <typename Number> Number ParseNumber(std::string_view option, std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw UsageError{std::string(option) + " needs a whole number, not '" + std::string(text) +
                         "'"};
    }
    return value;
}

std::string ReadFirstLine(const std::string &file) {
    std::ifstream in(file);
    if (!in) throw vazod::core::Exception("cannot read " + file);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void ShowProgress(std::int64_t done, std::int64_t total) {
    static int lastStep = -1;
    int step = total > 0 ? static_cast<int>(done * 20 / total) : 20;
    if (step == lastStep) return;
    lastStep = step;
    std::fprintf(stderr, "vazod-hostdb: %lld of %lld documents written\n",
                 static_cast<long long>(done), static_cast<long long>(total));
}

// postgresql://user:secret@host/db -> postgresql://user:***@host/db
std::string RedactedUrl(const std::string &url) {
    const std::size_t scheme = url.find("://");
    const std::size_t at = url.find('@', scheme);
    const std::size_t colon = url.find(':', scheme + 3);
    if (at == std::string::npos || colon == std::string::npos || colon > at) return url;
    return url.substr(0, colon + 1) + "***" + url.substr(at);
}

int Run(int argc, char **argv) {
    if (argc < 2) throw UsageError{"a command is needed"};
    const std::string_view command = argv[1];
    if (command == "--help" || command == "-h") {
        std::cout << Usage();
        return 0;
    }
    if (command == "--version") {
        std::cout << vazod::version::VersionText("vazod-hostdb");
        return 0;
    }
    if (command == "import-efd")
        return vazod::hostdb::RunImportEfd(std::vector<std::string>(argv + 2, argv + argc));
    if (command == "check") {
        if (argc != 3) throw UsageError{"check needs one target, sqlite:DIR"};
        const std::string target = argv[2];
        if (!target.starts_with("sqlite:") || target.size() == 7) {
            throw UsageError{"check needs sqlite:DIR, not '" + target + "'"};
        }
        const std::string dir = target.substr(7);
        const bool current = vazod::hostdb::StandInIsCurrent(dir);
        std::printf("%s: %s\n", dir.c_str(),
                    current
                        ? "a stand-in of this build"
                        : "no stand-in of this build (an older build made it, or none is there)");
        return current ? 0 : 1;
    }
    if (command == "import-nfe")
        return vazod::hostdb::RunImportNfe(std::vector<std::string>(argv + 2, argv + argc));
    if (command == "grant") {
        if (argc != 4) throw UsageError{"grant needs a PostgreSQL URL and a role"};
        const std::string url = argv[2];
        if (!url.starts_with("postgresql://") && !url.starts_with("postgres://"))
            throw UsageError{"grant needs a PostgreSQL URL, not '" + url + "'"};
        vazod::hostdb::GrantPrinting(argv[2], argv[3]);
        std::printf("%s: role %s may print the book\n", RedactedUrl(argv[2]).c_str(), argv[3]);
        return 0;
    }
    if (command != "create" && command != "fixture") {
        throw UsageError{"unknown command '" + std::string(command) + "'"};
    }
    vazod::hostdb::StandInOptions options;
    std::string target, passwordFile;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) throw UsageError{std::string(arg) + " needs a value"};
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage();
            return 0;
        } else if (arg == "--force") {
            options.force = true;
        } else if (arg == "--documents" && command == "create") {
            options.documents = ParseNumber<std::int64_t>(arg, value());
        } else if (arg == "--seed" && command == "create") {
            options.seed = ParseNumber<std::uint64_t>(arg, value());
        } else if (arg == "--start" && command == "create") {
            const std::string_view date = value();
            int day = 0, month = 0, year = 0, used = 0;
            const std::string text(date);
            if (std::sscanf(text.c_str(), "%2d/%2d/%4d%n", &day, &month, &year, &used) != 3 ||
                used != static_cast<int>(text.size()) || text.size() != 10 ||
                !vazod::core::IsValidDate(year, month, day)) {
                throw UsageError{"--start needs a date DD/MM/YYYY, not '" + text + "'"};
            }
            options.firstYear = year;
            options.firstMonth = month;
            options.firstDay = day;
        } else if (arg == "--months" && command == "create") {
            options.months = ParseNumber<int>(arg, value());
            if (options.months < 1 || options.months > 120) {
                throw UsageError{"--months must be 1 to 120"};
            }
        } else if (arg == "--role-password-file" && command == "create") {
            passwordFile = value();
        } else if (arg.starts_with("-") || !target.empty()) {
            throw UsageError{"unexpected argument '" + std::string(arg) + "'"};
        } else {
            target = arg;
        }
    }
    if (target.empty()) throw UsageError{"the target sqlite:DIR or postgresql://... is missing"};
    const bool postgres = target.starts_with("postgresql://") || target.starts_with("postgres://");
    if (!postgres &&
        (!target.starts_with("sqlite:") || target.size() == 7 || target == "sqlite::memory:")) {
        throw UsageError{"the target must be sqlite:DIR or postgresql://..., not '" + target + "'"};
    }
    // What the summary names: the directory, or the URL without its password.
    const std::string where = postgres ? RedactedUrl(target) : target.substr(7);

    vazod::hostdb::StandInSummary summary;
    if (command == "fixture") {
        summary = vazod::hostdb::CreateFixtureStandInAt(target, options.force);
    } else {
        if (!passwordFile.empty()) {
            options.rolePassword = ReadFirstLine(passwordFile);
        } else if (const char *env = std::getenv("VAZOD_ROLE_PASSWORD"); env && *env) {
            options.rolePassword = env;
        }
        options.progress = ShowProgress;
        summary = vazod::hostdb::CreateStandInAt(target, options);
    }
    std::printf("%s: %lld documents, %lld items, %lld voided NF-e ranges, %lld voided NFC-e "
                "ranges; checksum %016llx\n",
                where.c_str(), static_cast<long long>(summary.documents),
                static_cast<long long>(summary.items), static_cast<long long>(summary.nfeVoids),
                static_cast<long long>(summary.nfceVoids),
                static_cast<unsigned long long>(summary.checksum));
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    try {
        return Run(argc, argv);
    } catch (const UsageError &e) {
        std::fprintf(stderr, "vazod-hostdb: %s\nTry 'vazod-hostdb --help'.\n", e.message.c_str());
        return 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vazod-hostdb: %s\n", e.what());
        return 1;
    }
}
