// Building a stand-in directory: the five files under temporary names, the rows in
// one transaction with the journal off (nothing to recover: a failed load is thrown
// away), the indexes and statistics after the load, then the files renamed.

#include <cstdint>
#include <string>
#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "core/Text.h"
#include "dbe/Engine.h"
#include "dbe/postgresql/CompatScript.h"
#include "dbe/sqlite/SqliteDriver.h"
#include "generator/DemoDocuments.h"
#include "generator/Fixture.h"
#include "generator/Random.h"
#include "generator/ReferenceData.h"
#include "generator/StandIn.h"
#include "generator/StandInFiles.h"
#include "routines/LibraryErrorTexts.h"
#include "schema/SchemaScripts.h"

namespace vazod::hostdb {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPartial = ".db.partial";

// A stamp of the SQLite schema scripts (FNV-1a, kept to 31 bits so that it stays a
// positive user_version): any change to a table, view or index changes it.
int SchemaStamp() {
    std::uint32_t hash = 2166136261u;
    for (const SchemaScript &script : SchemaScripts()) {
        for (unsigned char c : script.sql) {
            hash ^= c;
            hash *= 16777619u;
        }
    }
    return static_cast<int>(hash & 0x7fffffffu);
}

int FileStamp(const fs::path &file) {
    SqliteConnection db = OpenReadOnly(file);
    sqlite3_stmt *stmt = nullptr;
    int stamp = -1;
    if (sqlite3_prepare_v2(db.get(), "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        stamp = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return stamp;
}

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

// An engine connection, disconnected on every path.
class EngineConnection {
  public:
    explicit EngineConnection(const std::string &url)
        : handle_(dbe::Engine::Instance().Connect(url)) {}
    ~EngineConnection() { dbe::Engine::Instance().Disconnect(handle_); }
    EngineConnection(const EngineConnection &) = delete;
    EngineConnection &operator=(const EngineConnection &) = delete;
    dbe::Connection &get() const { return *handle_->connection; }

  private:
    dbe::Handle *handle_;
};

StandInSummary SummarizeAt(const std::string &url) {
    EngineConnection c(url);
    return Summarize(c.get());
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
            std::unique_ptr<Loader> loader = SqliteLoader(db.get());
            fill(*loader);
            loader->Finish();
            Execute(db.get(), "COMMIT");
        }
        for (const SchemaScript &script : SchemaScripts()) {
            ExecuteOnFile(SchemaFilePath(dir, script.schema, kPartial),
                          std::string(IndexesPart(script.sql)) +
                              "\nANALYZE;\nPRAGMA user_version = " + std::to_string(SchemaStamp()) +
                              ";");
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
    return SummarizeAt("sqlite:" + dir.string());
}

// pkg_erro's table of the library's own error texts, written from the table the
// SQLite routine reads, so that both stand-ins give the same user texts.
std::string LibraryTextsFunction() {
    std::string rows;
    int order = 0;
    for (const LibraryErrorText &entry : LibraryErrorTexts()) {
        rows += rows.empty() ? "VALUES " : ",\n       ";
        rows += "(" + std::to_string(++order) + ", " +
                (entry.match == LibraryErrorText::Match::Whole ? "true" : "false") + ", " +
                core::QuotedStr(entry.pattern) + ", " + core::QuotedStr(entry.text) + ")";
    }
    return "CREATE OR REPLACE FUNCTION vazod.pkg_erro__textos_biblioteca()\n"
           "RETURNS TABLE (ordem integer, inteira boolean, padrao text, texto text)\n"
           "LANGUAGE sql IMMUTABLE AS $texts$\n" +
           rows + "\n$texts$";
}

// On PostgreSQL everything happens in one transaction: a failure leaves the
// database as it was.
template <typename Fill>
StandInSummary BuildPostgres(const std::string &url, bool force, Fill fill) {
    EngineConnection c(url);
    dbe::Connection &connection = c.get();
    connection.ExecuteNative("BEGIN; SET LOCAL check_function_bodies = off");
    try {
        std::string existing;
        for (const SchemaScript &script : SchemaScripts())
            existing += (existing.empty() ? "'" : ", '") + std::string(script.schema) + "'";
        auto cursor = connection.Prepare(
            "SELECT count(*) FROM pg_catalog.pg_namespace WHERE nspname IN (" + existing + ")");
        cursor->Execute();
        if (cursor->Next() && cursor->IntegerAt(0) > 0) {
            if (!force)
                throw StandInDirectoryNotEmpty("the database already holds the stand-in's schemas; "
                                               "use --force to replace them");
            for (const SchemaScript &script : SchemaScripts())
                connection.ExecuteNative("DROP SCHEMA IF EXISTS " + std::string(script.schema) +
                                         " CASCADE");
        }
        cursor.reset();
        for (const SchemaScript &script : SchemaScripts())
            connection.ExecuteNative(TablesPart(script.postgresql));
        // The engine's functions first: the routines call them.
        connection.ExecuteNative(dbe::postgresql::CompatScript());
        for (const char *name : {"routines", "pkg_erro"})
            connection.ExecuteNative(PostgresScript(name));
        connection.ExecuteNative(LibraryTextsFunction());
        std::unique_ptr<Loader> loader = PostgresLoader(connection.Native());
        fill(*loader);
        loader->Finish();
        connection.ExecuteNative("SET CONSTRAINTS ALL IMMEDIATE"); // the foreign keys checked
        for (const SchemaScript &script : SchemaScripts())
            connection.ExecuteNative(IndexesPart(script.postgresql));
        connection.ExecuteNative("COMMIT");
    } catch (...) {
        try {
            connection.ExecuteNative("ROLLBACK");
        } catch (...) {
        }
        throw;
    }
    connection.ExecuteNative("ANALYZE");
    return Summarize(connection);
}

// Different seeds give different salts; the same seed the same database.
std::string RoleSalt(std::uint64_t seed) {
    Random random(seed ^ 0x5a17c0ffee5a17c0ULL);
    return "vazod-" + std::to_string(random.Next());
}

// What CreateStandIn writes, for either engine.
std::function<void(Loader &)> DemoFill(const StandInOptions &options) {
    if (options.documents < 0) throw core::Exception("the number of documents cannot be negative");
    if (!options.demoCompanies && options.documents > 0)
        throw core::Exception("demo documents need the demo companies");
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
    return [options, first, days](Loader &db) {
        WriteReferenceData(db,
                           {options.rolePassword, RoleSalt(options.seed), options.demoCompanies});
        if (options.documents == 0) return;
        DocumentWriter writer(db);
        DemoDocuments documents(options.seed, options.documents, {first, days});
        documents.WriteAll(writer, options.progress);
    };
}

void FixtureFill(Loader &db) {
    WriteReferenceData(db, {std::string(fixture::kRolePassword), RoleSalt(0)});
    fixture::WriteFixtureDocuments(db);
}

constexpr std::string_view kSqliteScheme = "sqlite:";

template <typename Fill> StandInSummary BuildAt(const std::string &url, bool force, Fill fill) {
    if (url.rfind(kSqliteScheme, 0) == 0 && url.size() > kSqliteScheme.size() &&
        url != "sqlite::memory:")
        return Build(url.substr(kSqliteScheme.size()), force, fill);
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
        return BuildPostgres(url, force, fill);
    throw core::Exception("the target must be sqlite:DIR or postgresql://..., not '" + url + "'");
}

} // namespace

bool StandInIsCurrent(const fs::path &dir) {
    const int stamp = SchemaStamp();
    for (const SchemaScript &script : SchemaScripts()) {
        const fs::path file = SchemaFilePath(dir, script.schema);
        if (!fs::is_regular_file(file)) return false;
        try {
            if (FileStamp(file) != stamp) return false;
        } catch (const core::EDatabaseError &) {
            return false;
        }
    }
    return true;
}

StandInSummary CreateStandIn(const fs::path &dir, const StandInOptions &options) {
    return Build(dir, options.force, DemoFill(options));
}

StandInSummary CreateFixtureStandIn(const fs::path &dir, bool force) {
    return Build(dir, force, FixtureFill);
}

StandInSummary CreateStandInAt(const std::string &url, const StandInOptions &options) {
    return BuildAt(url, options.force, DemoFill(options));
}

StandInSummary CreateFixtureStandInAt(const std::string &url, bool force) {
    return BuildAt(url, force, FixtureFill);
}

} // namespace vazod::hostdb
