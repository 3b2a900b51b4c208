// abrir_planilha: an exported file opened for the user. The spreadsheet application
// of the original is the desktop's application for the file (QDesktopServices, which
// asks xdg-open); the office suite is LibreOffice's program when it is installed.

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "forms/C_Print_Form5.h"
#include "ui/Dialogs.h"

namespace vazod::saidas {

namespace {

bool OpenWithDesktop(const std::string &file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file)));
}

bool OpenWithOfficeSuite(const std::string &fileUrl, std::string &program) {
    for (const char *name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (found.isEmpty()) continue;
        program = found.toStdString();
        return QProcess::startDetached(found, {QString::fromStdString(fileUrl)});
    }
    return false;
}

// "file:///" and the name with slashes for backslashes. A name that is already
// absolute on this system ("/home/...") keeps a single slash after the host part.
std::string FileUrl(std::string name) {
    for (char &c : name)
        if (c == '\\') c = '/';
    if (!name.empty() && name.front() == '/') name.erase(0, 1);
    return "file:///" + name;
}

} // namespace

TF_Print_Form5::TFileOpeners &TF_Print_Form5::FileOpeners() {
    static TFileOpeners openers{OpenWithDesktop, OpenWithOfficeSuite};
    return openers;
}

void TF_Print_Form5::abrir_planilha(const std::string &Arquivo) {
    ExcelApp.clear();
    OpenOffice.clear();
    OpenDesktop.clear();
    DocOpenOffice.clear();
    TFileOpeners &openers = FileOpeners();
    try {
        if (openers.Desktop && openers.Desktop(Arquivo)) {
            ExcelApp = "xdg-open";
            return;
        }
    } catch (const std::exception &) {
        // on to the office suite
    }
    try {
        const std::string url = FileUrl(Arquivo);
        std::string program;
        if (openers.OfficeSuite && openers.OfficeSuite(url, program)) {
            OpenOffice = program;
            OpenDesktop = program;
            DocOpenOffice = url;
            return;
        }
    } catch (const std::exception &) {
        // the warning below
    }
    ui::MessageBox("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se "
                   "algum destes softwares estão instalado!",
                   ".:: Advertência ::.", ui::TMsgDlgType::mtWarning, {ui::TMsgDlgBtn::mbOK});
}

} // namespace vazod::saidas
