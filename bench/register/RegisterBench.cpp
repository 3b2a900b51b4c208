// The outputs register end to end against its parts, all measured in this run on
// one demo stand-in (created, or reused with --db):
//   (a) the queries alone: Q_Relatorio opened and stepped through every record,
//       the detail query following it (its tax lines read);
//   (w) writing the same pages alone: the register's pages, recorded beforehand,
//       handed to the PDF device on one thread (decoding them is not timed);
//   (b) the whole register written to a PDF file, as the batch command writes it
//       (TppPdfFileDevice: layout and writing on two threads).
// The baseline, in the same run: the QPdfWriter device (TppPdfDevice) for (w)
// and (b). Prints pages/s, the ratio b / (a + w) (the goal is at most 1.3: the run
// takes about its slowest part, not the sum of them) and the peak memory of (b).
//
//   register_bench [--db DIR] [--documents N] [--largest] [--no-baseline] [--keep-pdf DIR]
//
// --largest prints only the company with the most documents (the batch command prints
// one company); --no-baseline skips the QPdfWriter device (minutes on 1,000,000
// documents). A stand-in of 10,000,000 documents takes minutes to create:
//   register_bench --documents 10000000 --largest --no-baseline

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DemoStandIn.h"
#include "Measure.h"
#include "RecordedPages.h"
#include "RegisterCompanies.h"
#include "core/FormatSettings.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "dbe/Engine.h"
#include "dbe/sqlite/SqliteDriver.h"
#include "generator/StandIn.h"
#include "outputs_register/OutputsRegister.h"
#include "outputs_register/RegisterSql.h"
#include "report/CountingDevice.h"
#include "report/PdfDevice.h"
#include "report_pdf/ByteSink.h"
#include "report_pdf/FastPdfDevice.h"
#include "report_pdf/PdfFileDevice.h"

namespace fs = std::filesystem;
using namespace vazod;

namespace {

using bench::PeakRssKb;
using bench::Seconds;

// A company with the records its queries gave.
struct Company : bench::Company {
    long records = 0;
};

std::vector<Company> VisibleCompanies() {
    std::vector<Company> out;
    for (const bench::Company &c : bench::VisibleCompanies())
        out.push_back({c});
    return out;
}

saidas::RegisterParameters Parameters(const Company &c) {
    return bench::WholePeriod(c);
}

struct Timed {
    double seconds = 0, cpu = 0;
    long pages = 0;
    long peakKb = 0;
    double PagesPerSecond() const { return pages / seconds; }
};

// (a): what the register reads, without laying anything out.
Timed StepQueries(Company &c, long &taxLines) {
    saidas::TOutputsRegister book;
    Timed t;
    const double cpu = bench::CpuSeconds();
    t.seconds = Seconds([&] {
        // The run opens the queries; stepping them stands in for laying pages out.
        book.Print(Parameters(c), [&](report::TppReport &report) {
            if (&report != &book.Layout().ppReport1) return;
            db::TQuery &main = book.Data().Q_Relatorio, &detail = book.Data().Q_RelatorioDetalhe;
            for (main.First(); !main.Eof(); main.Next()) {
                ++c.records;
                for (detail.First(); !detail.Eof(); detail.Next())
                    ++taxLines;
            }
        });
    });
    t.cpu = bench::CpuSeconds() - cpu;
    return t;
}

// The register of `c` into `device`; its pages counted.
void PrintRegister(const Company &c, report::TppDevice &device, Timed &t) {
    saidas::TOutputsRegister book;
    report::TppCountingDevice counted(device, nullptr);
    const double cpu = bench::CpuSeconds();
    t.seconds += Seconds([&] {
        book.Print(Parameters(c),
                   [&](report::TppReport &report) { report.PrintToDevice(counted); });
    });
    t.pages += counted.Pages();
    t.cpu += bench::CpuSeconds() - cpu;
}

// (w): the recorded pages into `device`; only the device's calls are timed.
void WritePages(const fs::path &recorded, report::TppDevice &device, Timed &t) {
    const auto timed = [&](const std::function<void()> &work) {
        const double cpu = bench::CpuSeconds();
        t.seconds += Seconds(work);
        t.cpu += bench::CpuSeconds() - cpu;
    };
    timed([&] { device.StartJob({"Registro de Saídas"}); });
    bench::ReplayPages(recorded, [&](report::Page &&page) {
        timed([&] { device.ReceivePage(std::move(page)); });
        ++t.pages;
    });
    timed([&] { device.EndJob(); });
}

struct Options {
    fs::path dir, keepPdf;
    long documents = 100000;
    bool largest = false, baseline = true;
    bool namedByUser = false; // --db given
};

Options Parse(int argc, char **argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--largest")
            o.largest = true;
        else if (a == "--no-baseline")
            o.baseline = false;
        else if (a == "--db" && hasValue)
            o.dir = argv[++i];
        else if (a == "--documents" && hasValue)
            o.documents = std::stol(argv[++i]);
        else if (a == "--keep-pdf" && hasValue)
            o.keepPdf = argv[++i];
    }
    o.namedByUser = !o.dir.empty();
    if (o.dir.empty())
        o.dir = fs::temp_directory_path() / ("register_bench_" + std::to_string(o.documents));
    return o;
}

void Report(const char *what, const Timed &t) {
    std::printf("%-44s %8.2f s %8.2f s %9.1f pages/s", what, t.seconds, t.cpu, t.PagesPerSecond());
    if (t.peakKb) std::printf("  peak RSS %ld MB", t.peakKb / 1024);
    std::printf("\n");
}

// The whole run against the sum of its parts, by the clock and by processor time.
void Ratio(const Timed &whole, const Timed &queries, const Timed &write) {
    std::printf("ratio b / (a + w): %.2f (processor time: %.2f)\n",
                whole.seconds / (queries.seconds + write.seconds),
                whole.cpu / (queries.cpu + write.cpu));
}

} // namespace

int main(int argc, char **argv) {
    const Options o = Parse(argc, argv);
    // Pages are laid out and written without a display.
    dbe::sqlite::SkipMemoryStatistics();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    core::InitLibrarySettings();
    core::LibrarySettings().ShortDateFormat = "dd/mm/yyyy";
    bench::EnsureDemoStandIn(o.dir, o.documents, o.namedByUser);

    vazod_dbe_conn *connection = dbe::Engine::Instance().Connect("sqlite:" + o.dir.string());
    db::TDatabase database;
    database.SetDatabaseName("Data_Base");
    database.AdoptHandle(connection);

    std::vector<Company> companies = VisibleCompanies();
    if (o.largest) companies = {bench::Largest(companies)};
    long taxLines = 0, records = 0;
    Timed queries;
    for (Company &c : companies) {
        const Timed one = StepQueries(c, taxLines);
        queries.seconds += one.seconds;
        queries.cpu += one.cpu;
        records += c.records;
    }

    const fs::path work = o.keepPdf.empty() ? fs::temp_directory_path() : o.keepPdf;
    const auto pdfOf = [&](const Company &c, const char *device) {
        return work / ("register_bench_" + c.codigo + "_" + device + ".pdf");
    };
    const auto done = [&](const fs::path &pdf) {
        if (o.keepPdf.empty()) fs::remove(pdf);
    };

    // (b) first, so its peak memory is its own.
    Timed whole, wholeQt, write, writeQt;
    bench::ResetPeakRss();
    for (const Company &c : companies) {
        report::TppPdfFileDevice pdf(pdfOf(c, "fast").string());
        Timed one;
        PrintRegister(c, pdf, one);
        std::printf("  company %s (%s): %ld records, %ld pages in %.1f s\n", c.codigo.c_str(),
                    c.agrupadas.c_str(), c.records, one.pages, one.seconds);
        std::fflush(stdout);
        whole.pages += one.pages;
        whole.seconds += one.seconds;
        whole.cpu += one.cpu;
        done(pdfOf(c, "fast"));
    }
    whole.peakKb = PeakRssKb();

    // (w): the same pages, recorded by a run that is not timed.
    for (const Company &c : companies) {
        const fs::path recorded = work / ("register_bench_" + c.codigo + ".pages");
        {
            bench::PageRecorder recorder(recorded);
            Timed untimed;
            PrintRegister(c, recorder, untimed);
        }
        {
            report::FileSink sink(pdfOf(c, "alone").string());
            report::FastPdfDevice pdf(sink);
            WritePages(recorded, pdf, write);
            sink.Close();
            done(pdfOf(c, "alone"));
        }
        if (o.baseline) {
            report::TppPdfDevice pdf(pdfOf(c, "qt-alone").string());
            WritePages(recorded, pdf, writeQt);
            done(pdfOf(c, "qt-alone"));
        }
        fs::remove(recorded);
    }

    if (o.baseline) {
        bench::ResetPeakRss();
        for (const Company &c : companies) {
            report::TppPdfDevice pdf(pdfOf(c, "qt").string());
            PrintRegister(c, pdf, wholeQt);
            done(pdfOf(c, "qt"));
        }
        wholeQt.peakKb = PeakRssKb();
    }

    std::printf("\n%zu register(s), %ld records (documents and voids), %ld tax lines, %ld pages\n",
                companies.size(), records, taxLines, whole.pages);
    std::printf("%-44s %10s %10s\n", "", "wall", "processor");
    std::printf("%-44s %8.2f s %8.2f s %9.0f records/s\n", "(a) queries alone", queries.seconds,
                queries.cpu, records / queries.seconds);
    Report("(w) writing the pages alone (FastPdfDevice)", write);
    Report("(b) register to PDF (TppPdfFileDevice)", whole);
    Ratio(whole, queries, write);
    std::printf("goal: b / (a + w) <= 1.3\n");
    if (o.baseline) {
        std::printf("baseline, the QPdfWriter device:\n");
        Report("(w) writing the pages alone (TppPdfDevice)", writeQt);
        Report("(b) register to PDF (TppPdfDevice)", wholeQt);
        Ratio(wholeQt, queries, writeQt);
        std::printf("(b) %.1f times as fast as the baseline\n", wholeQt.seconds / whole.seconds);
    }
    database.Close();
    dbe::Engine::Instance().Disconnect(connection);
    return 0;
}
