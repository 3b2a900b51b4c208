#pragma once
// vazod-hostdb import-efd URL FILE... [--substituir]: EFD ICMS/IPI files into a
// stand-in (made, without the demo companies, when the target holds none).

#include <string>
#include <vector>

namespace vazod::hostdb {

// The command's arguments after "import-efd". Returns the exit status: 0 every file
// loaded, 1 a file refused or a failure (the files before it stay loaded), 2 an
// invalid command line.
int RunImportEfd(const std::vector<std::string> &args);

extern const char *const kImportEfdUsage;

} // namespace vazod::hostdb
