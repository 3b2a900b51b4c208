#pragma once
// vazod-hostdb import-nfe URL [--substituir] FILE|DIR...: NF-e/NFC-e XML into an
// existing stand-in (NfeImport.h).

#include <string>
#include <vector>

namespace vazod::hostdb {

// The command's arguments after "import-nfe". Returns the exit status: 0 done (files
// loaded before, left out, are listed), 1 a failure (the files before it stay
// loaded), 2 an invalid command line.
int RunImportNfe(const std::vector<std::string> &args);

extern const char *const kImportNfeUsage;

} // namespace vazod::hostdb
