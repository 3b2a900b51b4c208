#include "HostOptions.h"

#include <QCommandLineParser>

#include "DemoDatabase.h"
#include "version/VersionText.h"

namespace vazod::host {

namespace {

constexpr const char *kDescription = R"(Stand-in host of the outputs-register plug-in.

Opens the database, sets the session's company, writes the session rows "*BDE*LANGUAGE" and "*BDE*" + each
--param name (n_value = position), loads libvazod_saidas.so (from %2 of an
installed tree, else from beside this program) and calls DBSync,
Ex_F_Relatorio_Saida_Icms_Ipi and LibExit in order.
Without --db it uses the demo stand-in %1, creating it with vazod-hostdb
when it is missing.

An error raised out of an export is shown (standard error, and a message box
when there is a display) and the exit status is 1; 2 is an invalid command line.)";

} // namespace

ParsedCommandLine ParseCommandLine(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription)
                                         .arg(QString::fromStdString(DemoDatabaseFolder()),
                                              QStringLiteral(VAZOD_PLUGIN_DIR_FROM_BIN)));
    const QCommandLineOption help(QStringList{"help", "h"}, "Show this text.");
    const QCommandLineOption db("db", "Database URL: sqlite:DIR, postgresql://...", "URL");
    const QCommandLineOption company(
        "empresa", "Company the host's session works for (default 1), as a host sets it at login.",
        "N", "1");
    const QCommandLineOption language(
        "language", "Interface language: 1 Portuguese (default), 2 Spanish, 3 English.", "N", "1");
    const QCommandLineOption param("param", "A further session parameter; repeatable.",
                                   "NAME=VALUE");
    const QCommandLineOption modeless(
        "modeless", "Show the window modeless and run until the last window closes.");
    const QCommandLineOption screenshot(
        "screenshot", "Save an image of the report window once it shows, then close it.", "FILE");
    const QCommandLineOption version("version",
                                     "Show the version, and the libraries it was built with.");
    parser.addOptions({help, version, db, company, language, param, modeless, screenshot});

    ParsedCommandLine result;
    if (!parser.parse(arguments)) {
        result.error = parser.errorText().toStdString();
        return result;
    }
    if (parser.isSet(help)) {
        result.text = parser.helpText().replace("<executable_name>", "vazod-host").toStdString();
        return result;
    }
    if (parser.isSet(version)) {
        result.text = version::VersionText("vazod-host");
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.error =
            "unexpected argument '" + parser.positionalArguments().first().toStdString() + "'";
        return result;
    }

    HostOptions options;
    options.databaseUrl = parser.value(db).toStdString();
    bool isNumber = false;
    parser.value(company).toInt(&isNumber);
    if (!isNumber) {
        result.error =
            "--empresa needs a company code, not '" + parser.value(company).toStdString() + "'";
        return result;
    }
    options.company = parser.value(company).toStdString();
    options.params.push_back({"LANGUAGE", parser.value(language).toStdString()});
    for (const QString &text : parser.values(param)) {
        const qsizetype eq = text.indexOf('=');
        if (eq <= 0) {
            result.error = "--param needs NAME=VALUE, not '" + text.toStdString() + "'";
            return result;
        }
        options.params.push_back({text.left(eq).toStdString(), text.mid(eq + 1).toStdString()});
    }
    options.modeless = parser.isSet(modeless);
    options.screenshotFile = parser.value(screenshot).toStdString();
    if (parser.isSet(screenshot) && options.screenshotFile.empty()) {
        result.error = "--screenshot needs a file name";
        return result;
    }
    result.options = std::move(options);
    return result;
}

} // namespace vazod::host
