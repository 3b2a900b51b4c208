// What a book costs against its own SQL, on one stand-in, all measured in this run:
//   (m) the register's main statement alone: Q_Relatorio opened (until its first
//       record: the sorts, groupings and window totals) and stepped to its end;
//   (s) the SQL alone: the main statement and, for every record, the detail
//       statement's tax lines, on the one connection, one after the other, as the
//       report reads them (no run-ahead); s - m is what the detail statements cost;
//   (b) the batch command (vazod-livro-saidas) writing the book to a PDF, run as a
//       process of its own, as its user runs it (the storage check included).
// Prints the medians of the repeats, the ratio b / s (goal: at most 1.10) and what
// is left outside the SQL (b - s), for the company with the most documents, over the
// stand-in's whole period or one month (--month: its first). Then the storage check
// alone, three ways: (c1) SQLite's quick_check of each file in turn on the connection
// (as the batch did before the queries), (c2) dbe::StorageCheck as the batch runs it
// beside the queries (each table on a connection and thread of its own), (c3) the same
// for the tables the book reads only (the register's statements and the book's view).
//
// With --pg URL, the batch command also prints the same book from that PostgreSQL
// stand-in (made beforehand with the same documents: vazod-hostdb create URL
// --documents N --seed 1), in turns with SQLite, and the ratio of the two (goal: at
// most 1.5).
//
//   book_cost_bench [--db DIR | --documents N] [--month] [--repeat R] [--command PATH]
//                   [--pg URL]
//
// A stand-in of 10,000,000 documents takes several minutes to make: make it once
// (vazod-hostdb create sqlite:DIR --documents 10000000) and pass --db DIR.

#include <QGuiApplication>

#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BatchRun.h"
#include "DemoStandIn.h"
#include "Measure.h"
#include "RegisterCompanies.h"
#include "core/DateTime.h"
#include "core/FormatSettings.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "dbe/Connection.h"
#include "dbe/Engine.h"
#include "dbe/StorageCheck.h"
#include "dbe/sqlite/SqliteDriver.h"
#include "outputs_register/OutputsRegister.h"

namespace fs = std::filesystem;
using namespace vazod;

namespace {

struct Options {
    fs::path dir;
    long documents = 100000;
    bool month = false, namedByUser = false;
    int repeat = 3;
    std::string command, pg;
};

Options Parse(int argc, char **argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--month")
            o.month = true;
        else if (a == "--db" && hasValue)
            o.dir = argv[++i];
        else if (a == "--documents" && hasValue)
            o.documents = std::stol(argv[++i]);
        else if (a == "--repeat" && hasValue)
            o.repeat = std::max(1, std::atoi(argv[++i]));
        else if (a == "--command" && hasValue)
            o.command = argv[++i];
        else if (a == "--pg" && hasValue)
            o.pg = argv[++i];
    }
    o.namedByUser = !o.dir.empty();
    if (o.dir.empty())
        o.dir = fs::temp_directory_path() / ("book_cost_bench_" + std::to_string(o.documents));
    if (o.command.empty())
        o.command = (fs::canonical("/proc/self/exe").parent_path() / "vazod-livro-saidas").string();
    return o;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Sql {
    double open = 0, main = 0, whole = 0; // (m) to its first record, (m) and (s) in all
    long records = 0, taxLines = 0;
};

// The register's statements alone: (m) with `details` false, (s) with it true; each
// detail run waits for its turn, as the report's would without running ahead.
void StepStatements(dbe::Connection &connection, const saidas::RegisterParameters &p, bool details,
                    Sql &sql) {
    saidas::TOutputsRegister book;
    connection.SetRunAhead(false);
    double opened = 0;
    const double whole = bench::Seconds([&] {
        const auto begin = std::chrono::steady_clock::now();
        book.Print(p, [&](report::TppReport &report) {
            opened =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            if (&report != &book.Layout().ppReport1) return;
            db::TQuery &main = book.Data().Q_Relatorio, &detail = book.Data().Q_RelatorioDetalhe;
            sql.records = sql.taxLines = 0;
            for (main.First(); !main.Eof(); main.Next()) {
                ++sql.records;
                if (details)
                    for (detail.First(); !detail.Eof(); detail.Next())
                        ++sql.taxLines;
            }
        });
    });
    connection.SetRunAhead(true);
    if (details) {
        sql.whole = whole;
    } else {
        sql.open = opened;
        sql.main = whole;
    }
}

// (c3): quick_check of `tables` ("file.db/table"), each on a read-only connection of
// its own, on `threads` threads; the damage found, counted.
size_t CheckTables(const fs::path &dir, const std::vector<std::string> &tables, unsigned threads) {
    std::atomic<size_t> next{0}, damaged{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < tables.size();) {
                const size_t slash = tables[i].find('/');
                const fs::path file = dir / tables[i].substr(0, slash);
                sqlite3 *db = nullptr;
                sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
                const std::string sql =
                    "PRAGMA quick_check(\"" + tables[i].substr(slash + 1) + "\")";
                sqlite3_stmt *stmt = nullptr;
                sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
                if (sqlite3_step(stmt) != SQLITE_ROW || std::string(reinterpret_cast<const char *>(
                                                            sqlite3_column_text(stmt, 0))) != "ok")
                    ++damaged;
                sqlite3_finalize(stmt);
                sqlite3_close(db);
            }
        });
    for (std::thread &t : pool)
        t.join();
    return damaged;
}

// The tables the book reads: those of the register's statements, of the book's view
// (ZOVIR_ARI.V_NOTA_SAIDA_ICMS: the documents and their lines' sums, not their items)
// and of the book's settings and ledger.
const std::vector<std::string> kTablesTheBookReads = {
    "zovir_ari.db/nota_fiscal_saida",
    "zovir_ari.db/nota_fiscal_saida_linha",
    "zovir_ari.db/empresa",
    "zarav_oza.db/inutilizacao_nfe",
    "zarav_oza.db/estado",
    "ruzuz_aze.db/nfce_inutilizacao",
    "rivav_udo.db/parametros",
    "vazod.db/zadiva_rezid",
    "vazod.db/livro_saidas_impresso",
    "vazod.db/usuario",
    "vazod.db/usuario_empresa",
    "zovir_ari.db/sqlite_schema",
    "zarav_oza.db/sqlite_schema",
    "ruzuz_aze.db/sqlite_schema",
    "rivav_udo.db/sqlite_schema",
    "vazod.db/sqlite_schema",
};

void MeasureStorageCheck(const fs::path &dir, dbe::Connection &connection, double firstRecord) {
    double whole = 0, beside = 0, read = 0;
    size_t damage = 0;
    const double c1 = bench::Seconds([&] { damage += connection.CheckStorage().size(); });
    whole = c1;
    beside = bench::Seconds([&] {
        dbe::StorageCheck check(connection);
        damage += check.Damage().size();
    });
    const unsigned threads =
        std::clamp(std::max(1u, std::thread::hardware_concurrency()) / 4, 1u, 4u);
    read = bench::Seconds([&] { damage += CheckTables(dir, kTablesTheBookReads, threads); });
    std::printf("\nthe storage check alone (%zu damaged):\n", damage);
    std::printf("(c1) each file in turn, before the queries  %8.2f s\n", whole);
    std::printf(
        "(c2) each table beside the queries (%u threads) %6.2f s  (the main statement's first "
        "record: %.2f s)\n",
        threads, beside, firstRecord);
    std::printf("(c3) the tables the book reads only            %6.2f s\n", read);
}

} // namespace

int main(int argc, char **argv) {
    const Options o = Parse(argc, argv);
    dbe::sqlite::SkipMemoryStatistics();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    core::InitLibrarySettings();
    core::LibrarySettings().ShortDateFormat = "dd/mm/yyyy";
    bench::EnsureDemoStandIn(o.dir, o.documents, o.namedByUser);

    const std::string url = "sqlite:" + o.dir.string();
    vazod_dbe_conn *connection = dbe::Engine::Instance().Connect(url);
    db::TDatabase database;
    database.SetDatabaseName("Data_Base");
    database.AdoptHandle(connection);

    const bench::Company company = bench::Largest(bench::VisibleCompanies());
    saidas::RegisterParameters p = bench::WholePeriod(company);
    if (o.month) {
        const core::TDateTime first = std::trunc(p.dataInicial);
        const core::DateParts day = core::DecodeDate(first);
        p.dataInicial = core::EncodeDate(day.Year, day.Month, 1);
        p.dataFinal = day.Month == 12 ? core::EncodeDate(day.Year, 12, 31)
                                      : core::EncodeDate(day.Year, day.Month + 1, 1) - 1;
    }
    std::printf("company %s (%s), %s a %s\n", company.codigo.c_str(), company.agrupadas.c_str(),
                core::DateToStr(p.dataInicial).c_str(), core::DateToStr(p.dataFinal).c_str());
    const fs::path pdf =
        fs::temp_directory_path() / ("book_cost_bench_" + std::to_string(getpid()) + ".pdf");
    const std::vector<std::string> arguments = {"--db",         url,
                                                "--empresa",    company.codigo,
                                                "--inicio",     core::DateToStr(p.dataInicial),
                                                "--fim",        core::DateToStr(p.dataFinal),
                                                "--livro",      "7",
                                                "--folha",      "2",
                                                "--reimprimir", "--pdf",
                                                pdf.string()};

    std::vector<std::string> pgArguments = arguments;
    pgArguments[1] = o.pg;
    std::vector<double> opens, mains, sqls, batches, pgBatches;
    long peakKb = 0;
    Sql sql;
    for (int r = 0; r < o.repeat; ++r) {
        // In turns, so that a change in the machine's load weighs on every part alike.
        StepStatements(*connection->connection, p, false, sql);
        StepStatements(*connection->connection, p, true, sql);
        const bench::BatchRun run = bench::RunBatch(o.command, arguments);
        if (run.status != 0) {
            std::fprintf(stderr, "the batch command failed (%d):\n%s", run.status,
                         run.standardError.c_str());
            return 1;
        }
        opens.push_back(sql.open);
        mains.push_back(sql.main);
        sqls.push_back(sql.whole);
        batches.push_back(run.seconds);
        peakKb = std::max(peakKb, run.peakKb);
        if (!o.pg.empty()) {
            const bench::BatchRun onServer = bench::RunBatch(o.command, pgArguments);
            if (onServer.status != 0) {
                std::fprintf(stderr, "the batch command failed on PostgreSQL (%d):\n%s",
                             onServer.status, onServer.standardError.c_str());
                return 1;
            }
            pgBatches.push_back(onServer.seconds);
            std::printf("  run %d on PostgreSQL: (b) %.2f s\n", r + 1, onServer.seconds);
        }
        std::printf("  run %d: (m) %.2f s (first record %.2f s), (s) %.2f s, (b) %.2f s\n", r + 1,
                    sql.main, sql.open, sql.whole, run.seconds);
        std::fflush(stdout);
    }
    fs::remove(pdf);
    const double m = Median(mains), s = Median(sqls), b = Median(batches);
    std::printf("\n%ld records, %ld tax lines; medians of %d runs\n", sql.records, sql.taxLines,
                o.repeat);
    std::printf("(m) main statement alone          %8.2f s (first record after %.2f s)\n", m,
                Median(opens));
    std::printf("    detail statements (s - m)     %8.2f s\n", s - m);
    std::printf("(s) the SQL alone                 %8.2f s\n", s);
    std::printf("(b) the batch command             %8.2f s  peak RSS %ld MB\n", b, peakKb / 1024);
    std::printf("left outside the SQL (b - s)      %8.2f s\n", b - s);
    std::printf("ratio b / s: %.2f (goal: at most 1.10)\n", b / s);
    if (!pgBatches.empty())
        std::printf("(b) on PostgreSQL                 %8.2f s: %.2f times SQLite's (goal: at "
                    "most 1.5)\n",
                    Median(pgBatches), Median(pgBatches) / b);
    MeasureStorageCheck(o.dir, *connection->connection, Median(opens));
    database.Close();
    dbe::Engine::Instance().Disconnect(connection);
    return 0;
}
