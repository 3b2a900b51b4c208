#pragma once
// Reading PDFs back in tests with the poppler and qpdf command-line tools.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <string>

namespace vazod::report::test {

struct ToolOutput {
    int exitCode = -1;
    std::string out;
};

inline ToolOutput RunTool(const QString &tool, const QStringList &args) {
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(120000);
    return {p.exitCode(), (p.readAllStandardOutput() + p.readAllStandardError()).toStdString()};
}

// False, with the missing tools' names in `missing`, when any is not installed.
inline bool HaveTools(std::string &missing) {
    for (const char *t : {"pdftotext", "pdffonts", "pdftoppm", "qpdf"})
        if (QStandardPaths::findExecutable(t).isEmpty()) missing += std::string(" ") + t;
    return missing.empty();
}

} // namespace vazod::report::test
