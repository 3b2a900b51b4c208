#pragma once
// What the screenshot tools share (programs run under xvfb-run -a that grab windows
// to PNG files for a look): their command line and set-up, a fresh fixture stand-in
// with "Data_Base" on it, the hook on the next modal window and the saving of a picture.

#include <filesystem>
#include <functional>

#include <QPixmap>

class QWidget;

namespace vazod::saidas::test {
class HostSession;
}

namespace vazod::test {

using Shooter =
    std::function<int(saidas::test::HostSession &session, const std::filesystem::path &out)>;

// `name OUTDIR`: makes OUTDIR, the library's application in Brazilian settings and a
// fresh fixture stand-in with "Data_Base" on it for company 1, then runs `shoot`.
// Returns the program's exit status: 2 for a wrong command line, 1 for a failure,
// `shoot`'s own status otherwise. The stand-in is removed at the end.
int RunScreenshotTool(int argc, char **argv, const char *name, const Shooter &shoot);

// Runs `action` on the modal window that the next call opens, `delayMs` after it.
void WhenModalShows(std::function<void(QWidget *)> action, int delayMs = 300);

// Saves `picture` as `file` and says so on stderr; false when it could not.
bool SavePicture(const QPixmap &picture, const std::filesystem::path &file);

} // namespace vazod::test
