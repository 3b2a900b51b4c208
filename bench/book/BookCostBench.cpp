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
// stand-in's whole period or one month (--month: its first).
//
//   book_cost_bench [--db DIR | --documents N] [--month] [--repeat R] [--command PATH]
//
// A stand-in of 10,000,000 documents takes several minutes to make: make it once
// (vazod-hostdb create sqlite:DIR --documents 10000000) and pass --db DIR.

#include <QGuiApplication>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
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
    std::string command;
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

    std::vector<double> opens, mains, sqls, batches;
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
    database.Close();
    dbe::Engine::Instance().Disconnect(connection);
    return 0;
}
