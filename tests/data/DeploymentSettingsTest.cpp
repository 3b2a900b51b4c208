// vazod.ini is read with the one INI reader: only the [database] section counts, and
// each value yields to its environment variable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "TempDir.h"
#include "data/DeploymentSettings.h"

using vazod::saidas::DeploymentSettings;

TEST(DeploymentSettings, ReadsOnlyTheDatabaseSectionAndYieldsToTheEnvironment) {
    vazod::test::TempDir dir;
    const auto ini = dir.path() / "vazod.ini";
    std::ofstream(ini) << "; comment\n"
                          "role_password=BEFORE_ANY_SECTION\n"
                          "[other]\n"
                          "role_password=OTHER\n"
                          "user_name=other\n"
                          "[database]\n"
                          "server_name = sqlite:demo-db\n"
                          "user_name=qnvnw$qqkei\n"
                          "role_password=RIGHT\n"
                          "[later]\n"
                          "password=LATER\n";
    setenv("VAZOD_CONFIG", ini.c_str(), 1);
    for (const char *v :
         {"VAZOD_SERVER_NAME", "VAZOD_USER_NAME", "VAZOD_PASSWORD", "VAZOD_ROLE_PASSWORD"})
        unsetenv(v);
    DeploymentSettings s = DeploymentSettings::Load();
    EXPECT_EQ(s.serverName, "sqlite:demo-db");
    EXPECT_EQ(s.userName, "qnvnw$qqkei");
    EXPECT_EQ(s.password, "");
    EXPECT_EQ(s.rolePassword, "RIGHT");

    setenv("VAZOD_ROLE_PASSWORD", "FROM_ENV", 1);
    EXPECT_EQ(DeploymentSettings::Load().rolePassword, "FROM_ENV");
    unsetenv("VAZOD_ROLE_PASSWORD");
    unsetenv("VAZOD_CONFIG");
}
