#pragma once
// The text of `--version`: the program and the project's version on the first line,
// then the libraries it was compiled with, one a line.

#include <string>
#include <string_view>

namespace vazod::version {

// The project's version ("0.1.0").
std::string_view ProjectVersion();

// "vazod-hostdb 0.1.0\nCompilado com:\n  Qt 6.4.2\n  SQLite 3.40.1\n..." ending in a newline.
std::string VersionText(std::string_view program);

} // namespace vazod::version
