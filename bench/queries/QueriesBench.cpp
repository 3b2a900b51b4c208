// The outputs register's queries alone, on a demo stand-in (created, or reused with
// --db), one register per consolidated company over the stand-in's whole period:
//   (a) Q_Relatorio stepped through every record, the detail query following it;
//   (b) the same with the engine's statement cache off (every statement prepared
//       anew), the baseline of the ratio a/b;
//   (c) the register laid out into pages that are thrown away: how many times the
//       detail query ran per document (goal: once).
// With --pg URL (or VAZOD_TEST_PG_URL), (a) also runs on that server's stand-in
// (created beforehand: vazod-hostdb create URL --documents N --seed 1).
//
//   bench_queries [--db DIR] [--documents N] [--pg URL]

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DemoStandIn.h"
#include "Measure.h"
#include "RegisterCompanies.h"
#include "core/FormatSettings.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "dbe/Engine.h"
#include "dbe/sqlite/SqliteDriver.h"
#include "generator/StandIn.h"
#include "outputs_register/OutputsRegister.h"
#include "report/Device.h"

namespace fs = std::filesystem;
using namespace vazod;

using bench::Company;
using bench::VisibleCompanies;
using bench::WholePeriod;

namespace {

struct Reads {
    long records = 0, taxLines = 0;
    double seconds = 0;
};

// Every record of the company's register and, with `lines`, every tax line of each,
// as the report reads them; added to `r`.
void StepQueries(const Company &c, bool lines, Reads &r) {
    saidas::TOutputsRegister book;
    r.seconds += bench::Seconds([&] {
        book.Print(WholePeriod(c), [&](report::TppReport &report) {
            if (&report != &book.Layout().ppReport1) return;
            db::TQuery &main = book.Data().Q_Relatorio;
            db::TQuery &detail = book.Data().Q_RelatorioDetalhe;
            for (main.First(); !main.Eof(); main.Next()) {
                ++r.records;
                if (lines)
                    for (detail.First(); !detail.Eof(); detail.Next())
                        ++r.taxLines;
            }
        });
    });
}

// Pages made and dropped: only the reads of the layout count.
class DiscardingDevice : public report::TppDevice {
  public:
    bool StartJob(const report::JobInfo &) override { return true; }
    void ReceivePage(report::Page &&) override {}
    void EndJob() override {}
};

// Detail runs per register record while the report lays the pages out: each run
// reads the records anew, which the dataset counts.
double DetailRunsPerRecord(const Company &c) {
    saidas::TOutputsRegister book;
    long records = 0;
    uint64_t runs = 0;
    book.Print(WholePeriod(c), [&](report::TppReport &report) {
        db::TQuery &detail = book.Data().Q_RelatorioDetalhe;
        const uint64_t before = detail.RecordsVersion();
        DiscardingDevice device;
        report.PrintToDevice(device);
        runs = detail.RecordsVersion() - before;
        records = book.Data().Q_Relatorio.RecordCount();
    });
    return records ? static_cast<double>(runs) / static_cast<double>(records) : 0;
}

// The engine's connection to `url` under the alias the register's queries name,
// for the life of this object.
class Connection {
  public:
    explicit Connection(const std::string &url) : handle_(dbe::Engine::Instance().Connect(url)) {
        database_.SetDatabaseName("Data_Base");
        database_.AdoptHandle(handle_);
    }
    ~Connection() {
        database_.Close();
        dbe::Engine::Instance().Disconnect(handle_);
    }
    dbe::Connection &engine() { return *handle_->connection; }

  private:
    vazod_dbe_conn *handle_;
    db::TDatabase database_;
};

} // namespace

int main(int argc, char **argv) {
    fs::path dir;
    long documents = 100000;
    std::string pg = std::getenv("VAZOD_TEST_PG_URL") ? std::getenv("VAZOD_TEST_PG_URL") : "";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--db")
            dir = argv[i + 1];
        else if (a == "--documents")
            documents = std::stol(argv[i + 1]);
        else if (a == "--pg")
            pg = argv[i + 1];
    }
    const bool namedByUser = !dir.empty();
    if (dir.empty())
        dir = fs::temp_directory_path() / ("queries_bench_" + std::to_string(documents));
    dbe::sqlite::SkipMemoryStatistics();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    core::InitLibrarySettings();
    core::LibrarySettings().ShortDateFormat = "dd/mm/yyyy";

    bench::EnsureDemoStandIn(dir, documents, namedByUser);

    {
        Connection sqlite("sqlite:" + dir.string());
        const std::vector<Company> companies = VisibleCompanies();
        // Taken in turns, company by company, so that a change in the machine's load
        // weighs on both sides of the ratio alike.
        Reads cached, uncached, mainOnly;
        for (const Company &c : companies) {
            StepQueries(c, true, cached);
            sqlite.engine().SetStatementCache(false);
            StepQueries(c, true, uncached);
            sqlite.engine().SetStatementCache(true);
            StepQueries(c, false, mainOnly);
        }
        std::printf("%zu registers, %ld records, %ld tax lines\n", companies.size(), cached.records,
                    cached.taxLines);
        std::printf("(a) queries alone, SQLite          %7.2f s %9.0f records/s\n", cached.seconds,
                    cached.records / cached.seconds);
        std::printf("    the register's query alone     %7.2f s %9.0f records/s\n",
                    mainOnly.seconds, mainOnly.records / mainOnly.seconds);
        std::printf("(b) without the statement cache   %7.2f s %9.0f records/s\n", uncached.seconds,
                    uncached.records / uncached.seconds);
        std::printf("ratio a/b (records/s): %.2f\n", uncached.seconds / cached.seconds);
        std::printf("(c) detail runs per record while laying out company %s: %.2f (goal 1)\n",
                    companies.front().codigo.c_str(), DetailRunsPerRecord(companies.front()));
    }
    if (!pg.empty()) {
        Connection server(pg);
        Reads onServer;
        for (const Company &c : VisibleCompanies())
            StepQueries(c, true, onServer);
        std::printf("(a) queries alone, PostgreSQL      %7.2f s %9.0f records/s (%ld records)\n",
                    onServer.seconds, onServer.records / onServer.seconds, onServer.records);
    }
    return 0;
}
