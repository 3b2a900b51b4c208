#pragma once
// The target of import-efd and import-nfe: a stand-in made (without the demo
// companies) when the target holds none, so a taxpayer's first file needs no
// separate create step.

#include <string>

namespace vazod::hostdb {

// True when TARGET holds a stand-in of this build, or held nothing and now does
// (said on standard output). False, with the reason on standard error, when it
// holds something else (an older stand-in, a folder of other files).
bool EnsureImportTarget(const std::string &url);

} // namespace vazod::hostdb
