#include "data/DeploymentSettings.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/IniFile.h"
#include "core/Text.h"

namespace vazod::saidas {
namespace {

// The folder of the binary holding this code (the plug-in, or a test executable).
std::filesystem::path OwnFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&OwnFolder), &info) != 0 && info.dli_fname != nullptr) {
        std::error_code ec;
        auto path = std::filesystem::canonical(info.dli_fname, ec);
        if (!ec) return path.parent_path();
    }
    return {};
}

void Override(std::string &value, const char *variable) {
    if (const char *env = std::getenv(variable)) value = env;
}

} // namespace

std::string DeploymentSettings::ConfigPath() {
    if (const char *env = std::getenv("VAZOD_CONFIG"); env != nullptr && *env != '\0') return env;
    const auto beside = OwnFolder() / "vazod.ini";
    std::error_code ec;
    return std::filesystem::exists(beside, ec) ? beside.string() : std::string();
}

DeploymentSettings DeploymentSettings::Load() {
    DeploymentSettings s;
    const std::string path = ConfigPath();
    if (!path.empty()) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Only the [database] section holds these keys.
        for (const core::TIniSection &section : core::ParseIni(text.str())) {
            if (core::LowerCase(section.Name) != "database") continue;
            for (const auto &[key, value] : section.Values) {
                const std::string k = core::LowerCase(key);
                if (k == "server_name")
                    s.serverName = value;
                else if (k == "user_name")
                    s.userName = value;
                else if (k == "password")
                    s.password = value;
                else if (k == "role_password")
                    s.rolePassword = value;
            }
        }
    }
    Override(s.serverName, "VAZOD_SERVER_NAME");
    Override(s.userName, "VAZOD_USER_NAME");
    Override(s.password, "VAZOD_PASSWORD");
    Override(s.rolePassword, "VAZOD_ROLE_PASSWORD");
    return s;
}

} // namespace vazod::saidas
