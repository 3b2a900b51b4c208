// The outputs register end to end against its own queries, both measured in this
// run on one demo stand-in (created, or reused with --db):
//   (a) the queries alone: Q_Relatorio opened and stepped through every record,
//       the detail query following it (its tax lines read);
//   (b) the whole register written to a PDF.
// One register per consolidated company the demo user may see, over the stand-in's
// whole period. Prints documents/s and pages/s of (b), the ratio b/a, and the peak
// memory after each part.
//
//   register_bench [--db DIR] [--documents N] [--keep-pdf DIR]

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Measure.h"
#include "core/FormatSettings.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "dbe/Engine.h"
#include "generator/StandIn.h"
#include "outputs_register/OutputsRegister.h"
#include "outputs_register/RegisterSql.h"
#include "report/CountingDevice.h"
#include "report/PdfDevice.h"

namespace fs = std::filesystem;
using namespace vazod;

namespace {

using bench::PeakRssKb;
using bench::Seconds;

struct Company {
    std::string codigo, agrupadas;
};

std::vector<Company> VisibleCompanies() {
    db::TQuery q;
    q.DatabaseName = "Data_Base";
    for (const auto &line : saidas::SqlQryEmpresa())
        q.SQL.Add(line);
    std::vector<Company> out;
    for (q.Open(); !q.Eof(); q.Next())
        out.push_back({q.FieldByName("codigo_empresa").AsString(),
                       q.FieldByName("empresas_agrupadas").AsString()});
    return out;
}

saidas::RegisterParameters Parameters(const Company &c) {
    db::TQuery period;
    period.DatabaseName = "Data_Base";
    period.SQL.Add("SELECT MIN(DATA_EMISSAO) INICIO, MAX(DATA_EMISSAO) FIM");
    period.SQL.Add("  FROM ZOVIR_ARI.NOTA_FISCAL_SAIDA");
    period.Open();
    saidas::RegisterParameters p;
    p.dataInicial = period.FieldByName("INICIO").AsDateTime();
    p.dataFinal = period.FieldByName("FIM").AsDateTime();
    p.numLivroText = "7";
    p.numLivro = 7;
    p.numFolhaText = "2";
    p.numFolha = 2;
    p.empresa = saidas::ConsolidatedCompany{c.codigo, c.agrupadas};
    return p;
}

struct Totals {
    long records = 0, taxLines = 0, pages = 0;
    double queries = 0, register_ = 0;
};

// (a): what the register reads, without laying anything out.
void StepQueries(const saidas::RegisterParameters &p, Totals &t) {
    saidas::TOutputsRegister book;
    t.queries += Seconds([&] {
        // The run opens the queries; stepping them stands in for laying pages out.
        book.Print(p, [&](report::TppReport &report) {
            if (&report != &book.Layout().ppReport1) return;
            db::TQuery &main = book.Data().Q_Relatorio, &detail = book.Data().Q_RelatorioDetalhe;
            for (main.First(); !main.Eof(); main.Next()) {
                ++t.records;
                for (detail.First(); !detail.Eof(); detail.Next())
                    ++t.taxLines;
            }
        });
    });
}

// (b): the register, pages and all, into a PDF.
void PrintRegister(const saidas::RegisterParameters &p, const fs::path &pdf, Totals &t) {
    saidas::TOutputsRegister book;
    report::TppPdfDevice file(pdf.string());
    report::TppCountingDevice counted(file, nullptr);
    t.register_ += Seconds(
        [&] { book.Print(p, [&](report::TppReport &report) { report.PrintToDevice(counted); }); });
    t.pages += counted.Pages();
}

} // namespace

int main(int argc, char **argv) {
    fs::path dir;
    long documents = 100000;
    fs::path keepPdf;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--db")
            dir = argv[i + 1];
        else if (a == "--documents")
            documents = std::stol(argv[i + 1]);
        else if (a == "--keep-pdf")
            keepPdf = argv[i + 1];
    }
    if (dir.empty())
        dir = fs::temp_directory_path() / ("register_bench_" + std::to_string(documents));

    // Pages are laid out and written without a display.
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    core::InitLibrarySettings();
    core::LibrarySettings().ShortDateFormat = "dd/mm/yyyy";

    if (!fs::exists(dir / "vazod.db")) {
        hostdb::StandInOptions options;
        options.documents = documents;
        options.force = true;
        std::printf("creating a demo stand-in of %ld documents in %s ...\n", documents,
                    dir.c_str());
        const double s = Seconds([&] { hostdb::CreateStandIn(dir, options); });
        std::printf("  created in %.1f s\n", s);
    } else {
        std::printf("reusing the stand-in in %s\n", dir.c_str());
    }

    vazod_dbe_conn *connection = dbe::Engine::Instance().Connect("sqlite:" + dir.string());
    db::TDatabase database;
    database.SetDatabaseName("Data_Base");
    database.AdoptHandle(connection);

    const fs::path pdfDir = keepPdf.empty() ? fs::temp_directory_path() : keepPdf;
    Totals t;
    const std::vector<Company> companies = VisibleCompanies();
    for (const Company &c : companies)
        StepQueries(Parameters(c), t);
    const long rssQueries = PeakRssKb();
    for (const Company &c : companies) {
        const fs::path pdf = pdfDir / ("register_bench_" + c.codigo + ".pdf");
        Totals one;
        PrintRegister(Parameters(c), pdf, one);
        std::printf("  company %s (%s): %ld pages in %.1f s\n", c.codigo.c_str(),
                    c.agrupadas.c_str(), one.pages, one.register_);
        t.pages += one.pages;
        t.register_ += one.register_;
        if (keepPdf.empty()) fs::remove(pdf);
    }
    const long rssRegister = PeakRssKb();

    std::printf("\n%zu registers, %ld records (documents and voids), %ld tax lines, %ld pages\n",
                companies.size(), t.records, t.taxLines, t.pages);
    std::printf("(a) queries alone     %8.2f s  %9.0f records/s            peak RSS %ld MB\n",
                t.queries, t.records / t.queries, rssQueries / 1024);
    std::printf("(b) register to PDF  %8.2f s  %9.0f documents/s %6.1f pages/s  peak RSS %ld MB\n",
                t.register_, t.records / t.register_, t.pages / t.register_, rssRegister / 1024);
    std::printf("ratio b/a: %.2f\n", t.register_ / t.queries);
    database.Close();
    dbe::Engine::Instance().Disconnect(connection);
    return 0;
}
