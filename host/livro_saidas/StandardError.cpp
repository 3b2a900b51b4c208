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

} // namespace

void Say(const std::string &line) {
    Write(line + "\n");
}

void ShowProgress(int pages) {
    if (Terminal())
        Progress("\rpáginas: " + std::to_string(pages));
    else if (pages == 1 || pages % 100 == 0)
        Progress("páginas: " + std::to_string(pages) + "\n");
}

void EndProgress(int pages) {
    Progress(std::string(Terminal() ? "\r" : "") + "páginas: " + std::to_string(pages) + "\n");
}

} // namespace vazod::saidas::batch
