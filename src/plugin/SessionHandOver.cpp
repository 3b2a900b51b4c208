/*
 * Moves the library's database onto the connection the host passes in and then takes the language
 * from the session parameters read there. The shared instances must already exist, otherwise the
 * call raises before changing anything.
 */
#include "plugin/SessionHandOver.h"

#include "core/Exceptions.h"
#include "core/Text.h"
#include "data/RotinasBanco.h"
#include "data/U_Datamodule_Library.h"
#include "errors/U_Erro.h"
#include "plugin/SharedInstances.h"
#include "ui/Application.h"

namespace vazod::saidas {

int LanguageNumber(const std::string &value) {
    return core::StrToIntDef(value, 1);
}

void SynchroniseWithHost(vazod_dbe_conn *hostHandle) {
    if (DataModule_Library == nullptr) throw core::Exception("Biblioteca não inicializada.");
    ui::TApplication &app = ui::Application();
    app.CreateHiddenMainWindow();
    // The error dialog's Translate handles every error that reaches the library's
    // dispatch from now on (a silent abort never does).
    app.OnException = [](const std::exception &e) {
        // F_Erro is read at each error instead of being captured, so a handler that outlives the
        // dialog finds null and does nothing.
        if (F_Erro != nullptr) F_Erro->Translate(nullptr, e);
    };

    db::TDatabase &database = DataModule_Library->Database1;
    database.CloseDataSets();
    database.Close();
    database.AdoptHandle(hostHandle);
    const std::string params = LeParametrosSessao();
    // Params is replaced between the two adoptions, while the host's handle is released.
    database.ReleaseHandle();
    database.Params.SetText(params);
    database.AdoptHandle(hostHandle);

    DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(
        LanguageNumber(database.Params.Values("LANGUAGE")));
}

} // namespace vazod::saidas
