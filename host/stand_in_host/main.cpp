// vazod-host: the stand-in host. It opens the database, hands the plug-in its session
// rows and connection, and drives the exports in the order the host system does.

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QMessageBox>

#include "DemoDatabase.h"
#include "DisplayCheck.h"
#include "HostDatabase.h"
#include "HostOptions.h"
#include "LastWindowQuit.h"
#include "PluginLibrary.h"
#include "WindowGrabber.h"
#include "dbe/sqlite/SqliteDriver.h"

namespace {

using namespace vazod::host;

bool interactive = true; // a message box may be shown

// Whether a message box can be seen.
bool HasDisplay() {
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

void ShowError(const std::string &message) {
    std::cerr << "vazod-host: " << message << '\n';
    if (interactive && HasDisplay())
        QMessageBox::critical(nullptr, "vazod-host", QString::fromStdString(message));
}

// After an export: shows the error it raised, if any.
bool Succeeded(const PluginLibrary &plugin, const char *exportName) {
    const char *error = plugin.LastError();
    if (error == nullptr) return true;
    ShowError(std::string(exportName) + ": " + error);
    return false;
}

// DBSync, the report (modal: its own loop; modeless: the host's loop until the last
// window closes), LibExit. LibExit runs whatever failed before it.
bool DrivePlugin(QApplication &app, PluginLibrary &plugin, HostDatabase &db,
                 const HostOptions &options) {
    std::unique_ptr<WindowGrabber> grabber;
    if (!options.screenshotFile.empty())
        grabber = std::make_unique<WindowGrabber>("F_Relatorio_Saida_icms_ipi",
                                                  QString::fromStdString(options.screenshotFile));
    plugin.DBSync(0, db.Handle(), 0);
    bool ok = Succeeded(plugin, "DBSync");
    if (ok) {
        plugin.Ex_F_Relatorio_Saida_Icms_Ipi(0, options.modeless ? 0 : 1);
        ok = Succeeded(plugin, "Ex_F_Relatorio_Saida_Icms_Ipi");
        if (ok && options.modeless) {
            LastWindowQuit quit;
            app.exec();
        }
    }
    plugin.LibExit();
    ok = Succeeded(plugin, "LibExit") && ok;
    if (ok && grabber && !grabber->Saved()) {
        ShowError("--screenshot: " + grabber->Error().toStdString());
        ok = false;
    }
    return ok;
}

} // namespace

int main(int argc, char **argv) {
    // The command line first, so that --help and its errors need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const ParsedCommandLine command = ParseCommandLine(arguments);
    if (!command.text.empty()) {
        std::cout << command.text;
        return 0;
    }
    if (!command.options) {
        std::cerr << "vazod-host: " << command.error << "\nTry 'vazod-host --help'.\n";
        return 2;
    }
    if (const std::string problem = DisplayProblem(); !problem.empty()) {
        std::cerr << "vazod-host: " << problem << '\n';
        return 1;
    }

    vazod::dbe::sqlite::SkipMemoryStatistics();
    QApplication app(argc, argv);
    const HostOptions &options = *command.options;
    interactive = options.screenshotFile.empty();
    try {
        const std::string url =
            options.databaseUrl.empty() ? EnsureDemoDatabase() : options.databaseUrl;
        HostDatabase db(url);
        db.SetCompany(options.company);
        db.WriteSessionRows(options.params);
        PluginLibrary plugin(PluginPath()); // unloaded before the connection closes
        return DrivePlugin(app, plugin, db, options) ? 0 : 1;
    } catch (const std::exception &e) {
        ShowError(e.what());
        return 1;
    }
}
