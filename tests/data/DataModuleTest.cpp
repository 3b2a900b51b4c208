#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "StandInFixture.h"
#include "core/Exceptions.h"
#include "data/RotinasBanco.h"
#include "data/U_Datamodule_Library.h"
#include "generator/Fixture.h"

using namespace vazod::saidas;

namespace {

// Database1 connecting by itself to a fixture stand-in, with the role password of
// the fixture from the environment.
class DataModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = test::FreshFixtureDir();
        // Settings of this test only: a deployment's vazod.ini beside the test
        // programs is not read.
        const auto config = dir / "vazod.ini";
        std::ofstream(config)
            << "[database]\nserver_name=\nuser_name=\npassword=\nrole_password=\n";
        setenv("VAZOD_CONFIG", config.c_str(), 1);
        setenv("VAZOD_SERVER_NAME", ("sqlite:" + dir.string()).c_str(), 1);
        setenv("VAZOD_ROLE_PASSWORD", std::string(vazod::hostdb::fixture::kRolePassword).c_str(),
               1);
    }
    void TearDown() override {
        unsetenv("VAZOD_CONFIG");
        unsetenv("VAZOD_SERVER_NAME");
        unsetenv("VAZOD_ROLE_PASSWORD");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(DataModuleTest, DesignParametersCarryTheDeploymentValues) {
    TDataModule_Library dm;
    EXPECT_EQ(dm.Database1.DatabaseName(), "Data_Base");
    EXPECT_EQ(dm.Database1.Params.Values("server name"), "sqlite:" + dir.string());
    EXPECT_EQ(dm.Database1.Params.Values("DEFAULT COMPANY"), "1");
    EXPECT_EQ(dm.Database1.Params.Values("SQLPASSTHRU MODE"), "SHARED AUTOCOMMIT");
    EXPECT_EQ(dm.siLangDispatcher_Main.ActiveLanguage(), 1);
    EXPECT_FALSE(dm.cxLocalizer.Active()); // no translation file beside the test
}

TEST_F(DataModuleTest, ConnectingByItselfSetsTheDefaultCompany) {
    struct Case {
        const char *line;
        int company;
    };
    for (const Case &c : {Case{"DEFAULT COMPANY=7", 7}, Case{"DEFAULT COMPANY=", 1},
                          Case{"DEFAULT COMPANY=x", 1}, Case{"OTHER=3", 1}}) {
        TDataModule_Library dm;
        dm.Database1.Params.Delete(dm.Database1.Params.IndexOfName("DEFAULT COMPANY"));
        dm.Database1.Params.Insert(0, c.line);
        EXPECT_EQ(EmpresaAtual().AsInteger(), c.company) << c.line;
    }
}

// A deployment's file (here one of the test's own, named by VAZOD_CONFIG) gives the
// values; a variable overrides the file's value.
TEST_F(DataModuleTest, SettingsComeFromTheNamedFileAndTheEnvironmentOverridesThem) {
    const auto config = dir / "deployment.ini";
    std::ofstream(config) << "[database]\nserver_name=sqlite:" << dir.string()
                          << "\nuser_name=livro\nrole_password="
                          << vazod::hostdb::fixture::kRolePassword << "\n";
    setenv("VAZOD_CONFIG", config.c_str(), 1);
    unsetenv("VAZOD_SERVER_NAME");
    unsetenv("VAZOD_ROLE_PASSWORD");
    {
        TDataModule_Library dm;
        EXPECT_EQ(EmpresaAtual().AsInteger(), 1); // connected and enabled the role
    }
    setenv("VAZOD_ROLE_PASSWORD", "WRONG123", 1);
    TDataModule_Library dm;
    EXPECT_THROW(EmpresaAtual(), vazod::core::EDatabaseError);
}

TEST_F(DataModuleTest, AWrongRolePasswordFailsTheConnectingQuery) {
    setenv("VAZOD_ROLE_PASSWORD", "WRONG123", 1);
    TDataModule_Library dm;
    EXPECT_THROW(EmpresaAtual(), vazod::core::EDatabaseError);
}

TEST_F(DataModuleTest, ARolePasswordThatIsNotPlainIsRefusedBeforeAnySql) {
    setenv("VAZOD_ROLE_PASSWORD", "X' OR '1'='1", 1);
    TDataModule_Library dm;
    EXPECT_THROW(EmpresaAtual(), vazod::core::EDatabaseError);
}

TEST_F(DataModuleTest, AdoptingAHandleRunsNoConnectStatement) {
    vazod_dbe_conn *host = vazod::dbe::Engine::Instance().Connect("sqlite:" + dir.string());
    {
        TDataModule_Library dm;
        dm.Database1.AdoptHandle(host);
        EXPECT_EQ(EmpresaAtual().AsInteger(), 0);
        dm.SetEmpresa(5);
        EXPECT_EQ(EmpresaAtual().AsInteger(), 5);
        dm.Database1.ReleaseHandle();
    }
    vazod::dbe::Engine::Instance().Disconnect(host);
}

} // namespace
