// Building a stand-in directory: the five files under temporary names, the rows in
// one transaction with the journal off (nothing to recover: a failed load is thrown
// away), the indexes and statistics after the load, then the files renamed.

#include <string>
#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "dbe/sqlite/SqliteDriver.h"
#include "generator/DemoDocuments.h"
#include "generator/Fixture.h"
#include "generator/Random.h"
#include "generator/ReferenceData.h"
#include "generator/StandIn.h"
#include "generator/StandInFiles.h"
#include "schema/SchemaScripts.h"

namespace vazod::hostdb {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPartial = ".db.partial";

// The files a stand-in leaves in its directory, journals included.
void RemoveStandInFiles(const fs::path &dir) {
    for (const SchemaScript &script : SchemaScripts()) {
        for (std::string_view extension :
             {".db", ".db-journal", ".db-wal", ".db-shm", ".db.partial"}) {
            std::error_code ignored;
            fs::remove(SchemaFilePath(dir, script.schema, extension), ignored);
        }
    }
}

void PrepareDirectory(const fs::path &dir, bool force) {
    if (fs::exists(dir) && !fs::is_directory(dir)) {
        throw core::Exception(dir.string() + " is not a directory");
    }
    fs::create_directories(dir);
    if (fs::directory_iterator(dir) == fs::directory_iterator()) return;
    if (!force) {
        throw StandInDirectoryNotEmpty(dir.string() +
                                       " is not empty; use --force to replace its stand-in files");
    }
    RemoveStandInFiles(dir);
}

// SQLite frees a buffer at the top of the heap after every insert; glibc would give
// that memory back to the system each time (brk), which made loading ten times
// slower. Keeping a few megabytes at the top costs nothing.
void KeepHeapTop() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
}

template <typename Fill> StandInSummary Build(const fs::path &dir, bool force, Fill fill) {
    PrepareDirectory(dir, force);
    KeepHeapTop();
    try {
        for (const SchemaScript &script : SchemaScripts()) {
            ExecuteOnFile(SchemaFilePath(dir, script.schema, kPartial), TablesPart(script.sql));
        }
        {
            SqliteConnection db = OpenMemory();
            dbe::sqlite::AttachSchemas(db.get(), dir, kPartial);
            for (const SchemaScript &script : SchemaScripts()) {
                const std::string s(script.schema);
                Execute(db.get(), "PRAGMA " + s + ".journal_mode = OFF; PRAGMA " + s +
                                      ".synchronous = OFF; PRAGMA " + s + ".cache_size = -65536;");
            }
            Execute(db.get(), "BEGIN");
            fill(db.get());
            Execute(db.get(), "COMMIT");
        }
        for (const SchemaScript &script : SchemaScripts()) {
            ExecuteOnFile(SchemaFilePath(dir, script.schema, kPartial),
                          std::string(IndexesPart(script.sql)) + "\nANALYZE;");
        }
        for (const SchemaScript &script : SchemaScripts()) {
            fs::rename(SchemaFilePath(dir, script.schema, kPartial),
                       SchemaFilePath(dir, script.schema));
        }
    } catch (...) {
        for (const SchemaScript &script : SchemaScripts()) {
            std::error_code ignored;
            fs::remove(SchemaFilePath(dir, script.schema, kPartial), ignored);
        }
        throw;
    }
    SqliteConnection db = OpenStandIn(dir);
    return Summarize(db.get());
}

// Different seeds give different salts; the same seed the same database.
std::string RoleSalt(std::uint64_t seed) {
    Random random(seed ^ 0x5a17c0ffee5a17c0ULL);
    return "vazod-" + std::to_string(random.Next());
}

} // namespace

StandInSummary CreateStandIn(const fs::path &dir, const StandInOptions &options) {
    if (options.documents < 0) throw core::Exception("the number of documents cannot be negative");
    if (options.months < 1 || options.months > 120) {
        throw core::Exception("the period must have 1 to 120 months");
    }
    if (!core::IsValidDate(options.firstYear, options.firstMonth, options.firstDay)) {
        throw core::Exception("the first day of the period is not a date");
    }
    // The same day of the month, `months` months later, ends the period (day 31
    // into a shorter month ends on that month's last day).
    const core::TDateTime first =
        core::EncodeDate(options.firstYear, options.firstMonth, options.firstDay);
    const int endMonths = options.firstMonth - 1 + options.months;
    const int endYear = options.firstYear + endMonths / 12, endMonth = endMonths % 12 + 1;
    int endDay = options.firstDay;
    while (!core::IsValidDate(endYear, endMonth, endDay))
        --endDay;
    const int days = static_cast<int>(core::EncodeDate(endYear, endMonth, endDay) - first);
    return Build(dir, options.force, [&](sqlite3 *db) {
        WriteReferenceData(db, {options.rolePassword, RoleSalt(options.seed)});
        if (options.documents == 0) return;
        DocumentWriter writer(db);
        DemoDocuments documents(options.seed, options.documents, {first, days});
        documents.WriteAll(writer, options.progress);
    });
}

StandInSummary CreateFixtureStandIn(const fs::path &dir, bool force) {
    return Build(dir, force, [](sqlite3 *db) {
        WriteReferenceData(db, {std::string(fixture::kRolePassword), RoleSalt(0)});
        fixture::WriteFixtureDocuments(db);
    });
}

} // namespace vazod::hostdb
