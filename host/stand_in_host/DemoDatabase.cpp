#include "DemoDatabase.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "data/DeploymentSettings.h"

namespace vazod::host {

namespace {

// The role password the plug-in's deployment settings hold (VAZOD_ROLE_PASSWORD, else
// role_password of the [database] section of vazod.ini).
QString RolePassword() {
    return QString::fromStdString(saidas::DeploymentSettings::Load().rolePassword);
}

} // namespace

std::string EnsureDemoDatabase() {
    const QString dir = QStringLiteral(VAZOD_DEMO_DB_DIR);
    const std::string url = "sqlite:" + dir.toStdString();
    if (QFileInfo::exists(dir + "/vazod.db")) return url;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString password = RolePassword();
    if (!password.isEmpty()) env.insert("VAZOD_ROLE_PASSWORD", password);
    QProcess generator;
    generator.setProcessEnvironment(env);
    generator.setProcessChannelMode(QProcess::ForwardedChannels);
    const QString program = QCoreApplication::applicationDirPath() + "/vazod-hostdb";
    generator.start(program,
                    {"create", QString::fromStdString(url), "--documents", "2000", "--seed", "1"});
    const bool ran =
        generator.waitForFinished(-1) && generator.exitStatus() == QProcess::NormalExit;
    if (!ran || generator.exitCode() != 0) {
        const QString why =
            ran ? QString("exit status %1").arg(generator.exitCode()) : generator.errorString();
        throw std::runtime_error("could not create the demo stand-in " + dir.toStdString() +
                                 " with " + program.toStdString() + ": " + why.toStdString());
    }
    return url;
}

} // namespace vazod::host
