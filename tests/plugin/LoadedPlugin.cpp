#include "LoadedPlugin.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QJsonDocument>

#include "generator/StandIn.h"

namespace vazod::plugin_test {

namespace {

// The test process is the host: it owns the QApplication the plug-in's windows use.
class HostApplication : public ::testing::Environment {
  public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[16] = "plugin_tests";
    char *argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new HostApplication);

std::string PluginPath() {
    const char *bin = std::getenv("VAZOD_BIN_DIR");
    return std::string(bin != nullptr ? bin : ".") + "/libvazod_saidas.so";
}

} // namespace

template <class F> void LoadedPlugin::Resolve(const char *name, F &out) {
    out = reinterpret_cast<F>(dlsym(library_, name));
    ASSERT_NE(out, nullptr) << name;
}

void LoadedPlugin::SetUp() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("vazod-plugin-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir_);
    hostdb::CreateFixtureStandIn(dir_);
    const std::string url = "sqlite:" + dir_.string();
    ASSERT_EQ(vazod_dbe_connect(url.c_str(), &host), VAZOD_DBE_OK) << vazod_dbe_last_error(host);

    library_ = dlopen(PluginPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    Resolve("DBSync", DBSync);
    Resolve("Ex_F_Relatorio_Saida_Icms_Ipi", Ex_F_Relatorio_Saida_Icms_Ipi);
    Resolve("LibExit", LibExit);
    Resolve("vazod_saidas_last_error", lastError_);
    Resolve("vazod_saidas_diag_state", state_);
    Resolve("vazod_saidas_diag_set_clock_skew", SetClockSkew);
    Resolve("vazod_saidas_diag_script_dialogs", scriptDialogs_);
    scriptDialogs_(1);
}

void LoadedPlugin::TearDown() {
    if (library_ != nullptr) {
        if (state_ != nullptr && State()["loaded"].toBool()) LibExit();
        if (scriptDialogs_ != nullptr) scriptDialogs_(0);
        dlclose(library_);
    }
    vazod_dbe_disconnect(host);
    std::filesystem::remove_all(dir_);
}

void LoadedPlugin::WriteSessionRows(const std::vector<SessionRow> &rows) {
    static const char *const names[] = {"name", "c_value", "n_value"};
    for (const SessionRow &row : rows) {
        const std::string position = std::to_string(row.position);
        const char *const values[] = {row.name.c_str(), row.value ? row.value->c_str() : nullptr,
                                      position.c_str()};
        ASSERT_EQ(vazod_dbe_exec_params(host,
                                        "insert into vazod.vazod_session (name, c_value, n_value) "
                                        "values (:name, :c_value, :n_value)",
                                        3, names, values),
                  VAZOD_DBE_OK)
            << vazod_dbe_last_error(host);
    }
}

std::string LoadedPlugin::HostScalar(const std::string &sql) {
    char buf[256];
    const int rc = vazod_dbe_query_text(host, sql.c_str(), buf, sizeof buf);
    EXPECT_TRUE(rc == VAZOD_DBE_OK || rc == VAZOD_DBE_NULL) << vazod_dbe_last_error(host);
    return buf;
}

const QJsonObject LoadedPlugin::State() {
    return QJsonDocument::fromJson(QByteArray(state_())).object();
}

std::string LoadedPlugin::LastError() {
    const char *error = lastError_();
    return error != nullptr ? error : "";
}

} // namespace vazod::plugin_test
