#pragma once
// The command line both importers take after their name: a target (sqlite:PASTA or
// postgresql://...), files or folders, and --substituir anywhere among them.

#include <optional>
#include <string>
#include <vector>

#include "importer/StandInImport.h"

namespace vazod::hostdb {

struct ImportArguments {
    std::string target;
    std::vector<std::string> inputs;
    WhenLoadedBefore policy = WhenLoadedBefore::Refuse;
};

// None, with the reason said on standard error ("vazod-hostdb: COMMAND: ..."), for a
// command line to refuse (exit status 2). `what` names the inputs it asks for.
std::optional<ImportArguments> ParseImportArguments(const std::vector<std::string> &args,
                                                    const char *command, const char *what);

bool IsPostgresUrl(const std::string &url);

} // namespace vazod::hostdb
