#pragma once
// The built plug-in loaded into the test process the way a host loads it (dlopen,
// dlsym; nothing of it is linked in), with a host connection to a fresh fixture
// stand-in. Dialogs are scripted through the plug-in's diagnostics exports.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QJsonObject>

#include "plugin/Diagnostics.h"
#include "vazod/saidas.h"

namespace vazod::plugin_test {

// One row of vazod.vazod_session; a missing value is NULL.
struct SessionRow {
    std::string name;
    std::optional<std::string> value;
    int position;
};

class LoadedPlugin : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void WriteSessionRows(const std::vector<SessionRow> &rows);
    // First column of the first row of `sql` on the host connection.
    std::string HostScalar(const std::string &sql);
    // vazod_saidas_diag_state, parsed.
    const QJsonObject State();
    // The last export's error ("" when it completed).
    std::string LastError();

    // Exports, resolved with dlsym.
    decltype(&::DBSync) DBSync = nullptr;
    decltype(&::Ex_F_Relatorio_Saida_Icms_Ipi) Ex_F_Relatorio_Saida_Icms_Ipi = nullptr;
    decltype(&::LibExit) LibExit = nullptr;
    decltype(&::vazod_saidas_diag_set_clock_skew) SetClockSkew = nullptr;

    vazod_dbe_conn *host = nullptr;

  private:
    template <class F> void Resolve(const char *name, F &out);

    std::filesystem::path dir_;
    void *library_ = nullptr;
    decltype(&::vazod_saidas_last_error) lastError_ = nullptr;
    decltype(&::vazod_saidas_diag_state) state_ = nullptr;
    decltype(&::vazod_saidas_diag_script_dialogs) scriptDialogs_ = nullptr;
};

} // namespace vazod::plugin_test
