#pragma once
// The command line of vazod-host.

#include <optional>
#include <string>
#include <vector>

#include <QStringList>

namespace vazod::host {

struct SessionParam {
    std::string name;
    std::string value;
};

struct HostOptions {
    std::string databaseUrl;          // empty: the demo stand-in
    std::string company = "1";        // company of the host's session
    std::vector<SessionParam> params; // LANGUAGE first, then each --param in order
    bool modeless = false;
    std::string screenshotFile; // empty: no screenshot
};

// What the command line asks for: run, print the help, or stop on an error.
struct ParsedCommandLine {
    std::optional<HostOptions> options; // set when the host should run
    std::string text;                   // set for --help and --version: printed, and done
    std::string error;                  // set for an invalid command line
};

ParsedCommandLine ParseCommandLine(const QStringList &arguments);

} // namespace vazod::host
