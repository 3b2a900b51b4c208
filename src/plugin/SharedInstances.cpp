/*
 * Creates and frees the long-lived objects that the rest of the library reaches through global
 * pointers. The application object owns each one, while the flag here tells the exports whether
 * they may work.
 */
#include "plugin/SharedInstances.h"

#include "core/FormatSettings.h"
#include "data/U_Datamodule_Library.h"
#include "errors/U_Erro.h"
#include "lookups/C_PesquisaGlobal.h"
#include "lookups/C_PesquisaGlobal2.h"
#include "lookups/C_PesquisaGlobal5.h"
#include "lookups/C_PesquisaGlobal5Report.h"
#include "outputs_register/U_Relatorio_Saida_icms_ipi.h"
#include "ui/Application.h"

namespace vazod::saidas {

TF_Erro *F_Erro = nullptr;
TDataModule_Library *DataModule_Library = nullptr;
QPointer<TF_Relatorio_Saida_icms_ipi> F_Relatorio_Saida_icms_ipi;

namespace {

bool alive = false;

template <class T> void Release(T *&reference) {
    // The global is cleared before the delete, so code reached from the destructor sees null and
    // not a half-destroyed object. A reference that is already null passes through harmlessly.
    T *object = reference;
    reference = nullptr;
    delete object; // the application's ownership list holds a guarded pointer
}

} // namespace

void CreateSharedInstances() {
    ui::TApplication &app = ui::Application();
    F_PesquisaGlobal = app.Own(new TF_PesquisaGlobal(nullptr));
    F_PesquisaGlobal2 = app.Own(new TF_PesquisaGlobal2(nullptr));
    F_PesquisaGlobal5 = app.Own(new TF_PesquisaGlobal5(nullptr));
    F_PesquisaGlobal5Report = app.Own(new TF_PesquisaGlobal5Report(nullptr));
    F_Erro = app.Own(new TF_Erro(nullptr));
    DataModule_Library = app.Own(new TDataModule_Library());
    core::InitLibrarySettings();
    core::LibrarySettings().ShortDateFormat = "dd/mm/yyyy";
    // Set last: an exception in any step above leaves it false, and the exports then refuse to
    // run.
    alive = true;
}

void ReleaseSharedInstances() {
    Release(F_PesquisaGlobal);
    Release(F_PesquisaGlobal2);
    Release(F_PesquisaGlobal5);
    Release(F_PesquisaGlobal5Report);
    Release(F_Erro);
    Release(DataModule_Library);
    alive = false;
}

bool SharedInstancesAlive() {
    return alive;
}

} // namespace vazod::saidas
