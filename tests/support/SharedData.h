#pragma once
// The public invoices and EFD files that tests read at run time, never copied into
// the repository: ../shared/data beside the source tree as the build found it, or
// the folder VAZOD_SHARED_DATA names. A test without them skips, saying so.

#include <filesystem>
#include <optional>
#include <string_view>

namespace vazod::test {

// The folder `sub` ("efd", "nfe") of the shared data, when it exists.
std::optional<std::filesystem::path> SharedDataDir(std::string_view sub);

inline constexpr const char *kNoSharedData =
    "the shared test data is not here: ../shared/data beside the source tree, or the folder "
    "VAZOD_SHARED_DATA names";

} // namespace vazod::test
