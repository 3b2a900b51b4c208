#pragma once
// The demo stand-in the host opens when no --db is given.

#include <string>

namespace vazod::host {

// The demo stand-in's folder: vazod/demo-db in the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share), wherever the program is installed.
std::string DemoDatabaseFolder();

// URL of the demo stand-in (DemoDatabaseFolder()). When the folder holds no stand-in
// yet, or one an older build made, it is made by vazod-hostdb beside this program
// (2000 documents, seed 1), with the role password of the deployment settings so
// that the library's own connection can enable the role. Raises std::runtime_error
// when that fails.
std::string EnsureDemoDatabase();

} // namespace vazod::host
