#include "BatchRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace vazod::bench {

BatchRun RunBatch(const std::string &command, const std::vector<std::string> &arguments) {
    int error[2];
    if (pipe(error) != 0) throw std::runtime_error("pipe failed");
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(command.c_str()));
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(error[1], STDERR_FILENO);
        close(error[0]);
        close(error[1]);
        execv(command.c_str(), argv.data());
        _exit(127);
    }
    close(error[1]);
    BatchRun run;
    char buffer[4096];
    for (ssize_t n; (n = read(error[0], buffer, sizeof buffer)) > 0;)
        run.standardError.append(buffer, static_cast<size_t>(n));
    close(error[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKb = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace vazod::bench
