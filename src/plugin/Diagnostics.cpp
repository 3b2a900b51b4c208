// Diagnostics exports: a read-only view of the library's state, and two switches
// (clock skew, scripted dialogs) that act only when these exports are called.

#include "plugin/Diagnostics.h"

#include <memory>
#include <string>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "data/U_Datamodule_Library.h"
#include "outputs_register/U_Relatorio_Saida_icms_ipi.h"
#include "plugin/ClockCheck.h"
#include "plugin/SharedInstances.h"
#include "ui/Dialogs.h"

namespace {

using namespace vazod::saidas;
namespace ui = vazod::ui;

// Non-null only while dialogs are scripted. The record that ScriptRecord reads lives in it, so
// resetting it forgets the messages and windows.
std::unique_ptr<ui::DialogScript> script;
// Holds the bytes behind the pointer vazod_saidas_diag_state returns. A local string would be
// destroyed before the caller could read it.
std::string stateText;

const char *TypeName(ui::TMsgDlgType type) {
    switch (type) {
    case ui::TMsgDlgType::mtWarning: return "warning";
    case ui::TMsgDlgType::mtError: return "error";
    case ui::TMsgDlgType::mtInformation: return "information";
    case ui::TMsgDlgType::mtConfirmation: return "confirmation";
    case ui::TMsgDlgType::mtCustom: break;
    }
    return "custom";
}

QString Q(const std::string &s) {
    return QString::fromStdString(s);
}

QJsonObject SharedReferences() {
    return {{"F_PesquisaGlobal", F_PesquisaGlobal != nullptr},
            {"F_PesquisaGlobal2", F_PesquisaGlobal2 != nullptr},
            {"F_PesquisaGlobal5", F_PesquisaGlobal5 != nullptr},
            {"F_PesquisaGlobal5Report", F_PesquisaGlobal5Report != nullptr},
            {"F_Erro", F_Erro != nullptr},
            {"DataModule_Library", DataModule_Library != nullptr},
            {"F_Relatorio_Saida_icms_ipi", !F_Relatorio_Saida_icms_ipi.isNull()}};
}

QJsonValue ReportWindow() {
    // Null before the first report call and again once the window is destroyed, so a closed and
    // freed window reports JSON null.
    TF_Relatorio_Saida_icms_ipi *window = F_Relatorio_Saida_icms_ipi.data();
    if (window == nullptr) return QJsonValue::Null;
    return QJsonObject{{"visible", window->isVisible()},
                       {"B_Visualiza", window->B_Visualiza->text()}};
}

QJsonObject ScriptRecord() {
    QJsonArray messages, windows;
    // With no script both arrays stay empty, so the two keys are present in the state either way.
    if (script) {
        for (const auto &m : script->Messages())
            messages.append(QJsonObject{{"type", TypeName(m.Type)}, {"text", Q(m.Text)}});
        for (const auto &w : script->Windows())
            windows.append(Q(w));
    }
    return {{"messages", messages}, {"windows", windows}};
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) const char *vazod_saidas_diag_state(void) {
    QJsonObject state = ScriptRecord();
    state["loaded"] = SharedInstancesAlive();
    state["shared"] = SharedReferences();
    state["report"] = ReportWindow();
    state["params"] = QJsonValue::Null;
    state["language"] = QJsonValue::Null;
    // The two nulls set above stand when the data module has been released, which keeps the keys
    // in the JSON without touching a freed object.
    if (DataModule_Library != nullptr) {
        state["params"] = Q(DataModule_Library->Database1.Params.Text());
        state["language"] = DataModule_Library->siLangDispatcher_Main.ActiveLanguage();
    }
    stateText = QJsonDocument(state).toJson(QJsonDocument::Compact).toStdString();
    return stateText.c_str();
}

__attribute__((visibility("default"))) void vazod_saidas_diag_set_clock_skew(int64_t seconds) {
    // Zero is a skew too: LocalClock then returns exactly the server's time. Only the clear export
    // goes back to the real clock.
    SetDiagnosticClockSkew(seconds);
}

__attribute__((visibility("default"))) void vazod_saidas_diag_clear_clock_skew(void) {
    SetDiagnosticClockSkew(std::nullopt);
}

__attribute__((visibility("default"))) void vazod_saidas_diag_script_dialogs(int on) {
    // The old script is destroyed before a new one is built, so two never exist at once. Passing a
    // nonzero value twice therefore starts again with an empty record.
    script.reset();
    if (on != 0) script = std::make_unique<ui::DialogScript>();
}

} // extern "C"
