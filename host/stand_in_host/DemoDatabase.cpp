#include "DemoDatabase.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "data/DeploymentSettings.h"

namespace vazod::host {

namespace {

// The role password the plug-in's deployment settings hold (VAZOD_ROLE_PASSWORD, else
// role_password of the [database] section of vazod.ini).
QString RolePassword() {
    return QString::fromStdString(saidas::DeploymentSettings::Load().rolePassword);
}

// Runs vazod-hostdb from beside this program with `arguments`, its output shown
// unless `quiet`; its exit status, or -1 when it could not run (`why` says why).
int RunHostDb(const QStringList &arguments, bool quiet, QString &why) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString password = RolePassword();
    if (!password.isEmpty()) env.insert("VAZOD_ROLE_PASSWORD", password);
    QProcess tool;
    tool.setProcessEnvironment(env);
    // Quiet: its output is read and dropped; its errors still show.
    tool.setProcessChannelMode(quiet ? QProcess::ForwardedErrorChannel
                                     : QProcess::ForwardedChannels);
    tool.start(QCoreApplication::applicationDirPath() + "/vazod-hostdb", arguments);
    if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit) {
        why = tool.errorString();
        return -1;
    }
    why = QString("exit status %1").arg(tool.exitCode());
    return tool.exitCode();
}

} // namespace

std::string DemoDatabaseFolder() {
    return (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
            "/vazod/demo-db")
        .toStdString();
}

std::string EnsureDemoDatabase() {
    const QString dir = QString::fromStdString(DemoDatabaseFolder());
    const std::string url = "sqlite:" + dir.toStdString();
    const QString target = QString::fromStdString(url);
    QString why;
    const bool exists = QFileInfo::exists(dir + "/vazod.db");
    // One an older build made may lack what the program now reads: it is made again.
    if (exists && RunHostDb({"check", target}, true, why) == 0) return url;
    QStringList create{"create", target, "--documents", "2000", "--seed", "1"};
    if (exists) create << "--force";
    if (RunHostDb(create, false, why) != 0) {
        throw std::runtime_error("could not create the demo stand-in " + dir.toStdString() +
                                 " with vazod-hostdb: " + why.toStdString());
    }
    return url;
}

} // namespace vazod::host
