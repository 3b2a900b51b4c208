#include "SharedData.h"

#include <cstdlib>
#include <system_error>

namespace vazod::test {

std::optional<std::filesystem::path> SharedDataDir(std::string_view sub) {
    const char *env = std::getenv("VAZOD_SHARED_DATA");
    const std::filesystem::path root = env && *env ? env : VAZOD_SHARED_DATA_DIR;
    const std::filesystem::path dir = root / sub;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return std::nullopt;
    return dir;
}

} // namespace vazod::test
