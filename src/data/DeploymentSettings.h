#pragma once
// Connection settings that belong to a deployment, not to the code: the server the
// library connects to when no host handle was adopted, its account, and the password
// of the role it enables. Read from vazod.ini (beside the plug-in, or VAZOD_CONFIG),
// each value overridable by an environment variable.

#include <string>

namespace vazod::saidas {

struct DeploymentSettings {
    std::string serverName;
    std::string userName;
    std::string password;
    std::string rolePassword;

    // Reads the file and the environment. A missing file leaves the values empty.
    static DeploymentSettings Load();
    // The file found for this process ("" when none).
    static std::string ConfigPath();
};

} // namespace vazod::saidas
