// The outputs register in its preview window, measured from the click (the run's
// start) on a demo stand-in (created, or reused with --db), for each consolidated
// company the demo user may see:
//   (a) the whole book made into a screen device, without a window and without a
//       head start: the whole period's queries, then every page (the baseline);
//   (b) the preview: when page 1 shows (from the period's head, on a long period), and
//       when a Page Down pressed at that moment is answered; the window is closed once
//       the key is answered.
// Prints the seconds of each and the ratios b/a: page 1 should show after a small
// part of the whole book's time, whatever its length.
//
//   preview_bench [--db DIR] [--documents N] [--no-baseline]
//
// --no-baseline skips (a): on a stand-in of millions of documents the whole books
// take many minutes, and page 1 is the figure wanted.

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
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
#include "forms/U_Preview.h"
#include "generator/StandIn.h"
#include "outputs_register/OutputsRegister.h"
#include "outputs_register/RegisterSql.h"
#include "report/ScreenDevice.h"

namespace fs = std::filesystem;
using namespace vazod;
using Clock = std::chrono::steady_clock;

namespace {

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The run's parameters for every company the demo user may see, over the whole period.
std::vector<saidas::RegisterParameters> Runs() {
    std::vector<saidas::RegisterParameters> runs;
    for (const bench::Company &c : bench::VisibleCompanies())
        runs.push_back(bench::WholePeriod(c));
    return runs;
}

struct Figures {
    int pages = 0;
    double whole = 0;       // (a)
    double opened = 0;      // (b) the queries open, the window about to open
    double firstPage = 0;   // (b) page 1 on the screen
    double keyAnswered = 0; // (b) the Page Down pressed then, handled
    int pagesAtKey = 0;     // pages made when the key was handled
};

// (a): every page into a screen device, on this thread.
void WholeBook(const saidas::RegisterParameters &p, Figures &f) {
    saidas::TOutputsRegister book;
    book.HeadStartRecords = 0; // the whole period's queries, then every page
    report::TppScreenDevice screen;
    const Clock::time_point click = Clock::now();
    book.Preview(p, [&](report::TppReport &r) { r.PrintToDevice(screen); });
    f.whole = Since(click);
    f.pages = screen.PageCount();
}

// (b): the preview window as the user gets it. A keyboard's keys reach the window
// only from its own event loop (a loop run while the pages are made lets no user
// input in), so a key delivered while the page box's entry is still making pages is
// not answered yet: it is sent again until the window answers it.
void Preview(const saidas::RegisterParameters &p, Figures &f) {
    saidas::TOutputsRegister book;
    const Clock::time_point click = Clock::now();
    book.Preview(p, [&](report::TppReport &r) {
        f.opened = Since(click);
        saidas::TF_Preview preview;
        report::TppViewer &viewer = *preview.ppViewer1;
        auto pressPageDown = [&preview] {
            QCoreApplication::postEvent(preview.NumEdit1,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_PageDown, {}));
        };
        bool entering = false;
        const auto enter = preview.NumEdit1->OnEnter;
        preview.NumEdit1->OnEnter = [&](QObject *sender) {
            entering = true;
            enter(sender);
            entering = false;
        };
        const auto pageChange = viewer.OnPageChange;
        viewer.OnPageChange = [&](QObject *sender) {
            if (f.firstPage == 0) {
                f.firstPage = Since(click);
                pressPageDown(); // as soon as the page shows
            }
            pageChange(sender);
        };
        const auto keyDown = preview.NumEdit1OnKeyDown;
        preview.NumEdit1OnKeyDown = [&](QObject *sender, int &key, saidas::TShiftState shift) {
            if (entering) return pressPageDown();
            if (f.keyAnswered == 0) {
                f.keyAnswered = Since(click);
                f.pagesAtKey = viewer.PageCount();
                QTimer::singleShot(0, &preview, [&preview] { preview.Close(); });
            }
            keyDown(sender, key, shift);
        };
        preview.Execute(&r);
    });
}

} // namespace

int main(int argc, char **argv) {
    fs::path dir;
    long documents = 20000;
    bool baseline = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--no-baseline")
            baseline = false;
        else if (a == "--db" && i + 1 < argc)
            dir = argv[++i];
        else if (a == "--documents" && i + 1 < argc)
            documents = std::stol(argv[++i]);
    }
    const bool namedByUser = !dir.empty();
    if (dir.empty())
        dir = fs::temp_directory_path() / ("preview_bench_" + std::to_string(documents));
    dbe::sqlite::SkipMemoryStatistics();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    core::LibrarySettings() = core::FormatSettings::Brazilian();

    bench::EnsureDemoStandIn(dir, documents, namedByUser);
    vazod_dbe_conn *connection = dbe::Engine::Instance().Connect("sqlite:" + dir.string());
    db::TDatabase database;
    database.SetDatabaseName("Data_Base");
    database.AdoptHandle(connection);

    std::printf("\n%-9s %6s %10s %12s %12s %12s %10s %10s\n", "company", "pages", "(a) book",
                "(b) opened", "(b) page 1", "(b) key", "page1/a", "key/a");
    for (const saidas::RegisterParameters &p : Runs()) {
        Figures f;
        if (baseline) WholeBook(p, f);
        Preview(p, f);
        if (baseline)
            std::printf("%-9s %6d %9.2fs %11.2fs %11.2fs %11.2fs %10.2f %10.2f   (%d pages made "
                        "at the key)\n",
                        p.empresa->codigoEmpresa.c_str(), f.pages, f.whole, f.opened, f.firstPage,
                        f.keyAnswered, f.firstPage / f.whole, f.keyAnswered / f.whole,
                        f.pagesAtKey);
        else
            std::printf("%-9s %6s %10s %11.2fs %11.2fs %11.2fs %10s %10s   (%d pages made at "
                        "the key)\n",
                        p.empresa->codigoEmpresa.c_str(), "-", "-", f.opened, f.firstPage,
                        f.keyAnswered, "-", "-", f.pagesAtKey);
    }
    database.Close();
    dbe::Engine::Instance().Disconnect(connection);
    return 0;
}
