#pragma once
// Where the shared test data lives (real public invoices and EFD files, never copied
// into the repository): VAZOD_SHARED_DATA when set, else the folder found beside the
// source tree at configure time. Tests skip, saying so, when it is absent.

#include <cstdlib>
#include <filesystem>

namespace vazod::test {

inline std::filesystem::path SharedDataDir() {
    if (const char *env = std::getenv("VAZOD_SHARED_DATA"); env && *env) return env;
#ifdef VAZOD_DEFAULT_SHARED_DATA
    return VAZOD_DEFAULT_SHARED_DATA;
#else
    return {};
#endif
}

// The folder of NF-e samples, or empty when it is not there.
inline std::filesystem::path NfeSamplesDir() {
    const std::filesystem::path dir = SharedDataDir() / "nfe";
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}

} // namespace vazod::test
