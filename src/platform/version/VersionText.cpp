#include "version/VersionText.h"

// The versions as each library's headers state them when this file is compiled.
#include <QtCore/qconfig.h>
#include <hb.h>
#include <pg_config.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

namespace vazod::version {

std::string_view ProjectVersion() {
    return VAZOD_VERSION;
}

std::string VersionText(std::string_view program) {
    std::string text(program);
    text += ' ';
    text += ProjectVersion();
    text += "\nCompilado com:\n";
    const std::pair<const char *, const char *> libraries[] = {
        {"Qt", QT_VERSION_STR},         {"SQLite", SQLITE_VERSION},      {"libpq", PG_VERSION},
        {"libxlsxwriter", LXW_VERSION}, {"HarfBuzz", HB_VERSION_STRING},
    };
    for (const auto &[name, version] : libraries) {
        text += "  ";
        text += name;
        text += ' ';
        text += version;
        text += '\n';
    }
    return text;
}

} // namespace vazod::version
