/*
 * Carries a screenshot program from its arguments to its exit status, tearing down in the reverse
 * order of the set-up whether the shooter returns or throws a standard exception. The two helpers
 * serve the shooter: one schedules work on a modal window, the other writes a grabbed picture.
 */
#include "ScreenshotTool.h"

#include <iostream>

#include <QApplication>
#include <QTimer>

#include "RegisterWindowSupport.h"
#include "TempDir.h"
#include "core/FormatSettings.h"
#include "generator/StandIn.h"
#include "ui/Application.h"

namespace vazod::test {

int RunScreenshotTool(int argc, char **argv, const char *name, const Shooter &shoot) {
    if (argc < 2) {
        std::cerr << "usage: " << name << " OUTDIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    int status = 0;
    try {
        std::filesystem::create_directories(out);
        ui::Application();
        core::LibrarySettings() = core::FormatSettings::Brazilian();
        {
            // The session is destroyed before the folder it was given, and both before the
            // application goes.
            TempDir dir;
            hostdb::CreateFixtureStandIn(dir.path(), true);
            saidas::test::HostSession session(dir.path());
            session.SetEmpresa(1);
            status = shoot(session, out);
        }
    } catch (const std::exception &e) {
        std::cerr << e.what() << "\n";
        status = 1;
    }
    ui::DestroyApplication();
    return status;
}

// Call this before opening the window: the opening call blocks, and the timer fires from its event
// loop. If no modal window is up by then, the action is dropped.
void WhenModalShows(std::function<void(QWidget *)> action, int delayMs) {
    QTimer::singleShot(delayMs, [action = std::move(action)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            std::cerr << "no modal window showed\n";
            return;
        }
        action(modal);
    });
}

bool SavePicture(const QPixmap &picture, const std::filesystem::path &file) {
    // No format is passed, so Qt picks it from the file's extension.
    const bool saved = picture.save(QString::fromStdString(file.string()));
    std::cerr << (saved ? "wrote " : "could not write ") << file.string() << "\n";
    return saved;
}

} // namespace vazod::test
