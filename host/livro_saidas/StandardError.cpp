#include "StandardError.h"

#include <unistd.h>

#include <cerrno>

namespace vazod::saidas::batch {
namespace {

bool progressBroken = false;

bool Write(const std::string &text) {
    const char *p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool Terminal() {
    static const bool tty = isatty(STDERR_FILENO) != 0;
    return tty;
}

void Progress(const std::string &text) {
    if (!progressBroken && !Write(text)) progressBroken = true;
}

// A terminal's line rewritten in place: spaces cover what a longer text left.
void Rewrite(const std::string &text) {
    static size_t shown = 0;
    std::string line = "\r" + text;
    if (text.size() < shown) line.append(shown - text.size(), ' ');
    shown = text.size();
    Progress(line);
}

} // namespace

void Say(const std::string &line) {
    Write(line + "\n");
}

void ShowQuerying() {
    if (Terminal()) Rewrite("consultando o banco de dados...");
}

namespace {
// The count last written on a line of its own (not on a terminal).
int lastLine = -1;
} // namespace

void ShowProgress(int pages) {
    if (Terminal()) {
        Rewrite("páginas: " + std::to_string(pages));
    } else if (pages == 1 || pages % 100 == 0) {
        Progress("páginas: " + std::to_string(pages) + "\n");
        lastLine = pages;
    }
}

void ShowCount(const std::string &what, std::size_t done, std::size_t total, std::size_t every) {
    const std::string text =
        what + ": " + std::to_string(done) + (total > 0 ? " de " + std::to_string(total) : "");
    if (Terminal()) {
        Rewrite(text);
        if (done == total) Progress("\n");
    } else if (done == total || (every > 0 && done % every == 0)) {
        Progress(text + "\n");
    }
}

void EndProgress(int pages) {
    if (Terminal())
        Rewrite("páginas: " + std::to_string(pages) + "\n");
    else if (pages != lastLine) // a count already on its line is not said twice
        Progress("páginas: " + std::to_string(pages) + "\n");
    lastLine = -1;
}

} // namespace vazod::saidas::batch
