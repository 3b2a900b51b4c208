// The plug-in's exported entry points. No C++ exception crosses into the host: each
// export catches what its work raises and keeps the message for
// vazod_saidas_last_error().

#include "vazod/saidas.h"

#include <exception>
#include <string>

#include "core/Exceptions.h"
#include "plugin/ProcessExit.h"
#include "plugin/ReportEntry.h"
#include "plugin/SessionHandOver.h"
#include "plugin/SharedInstances.h"
#include "services/Bindings.h"
#include "ui/Application.h"

namespace {

// The start-up block below runs from the library's load hook, which may run before
// this file's dynamic initialisers: the message lives in a function-local static and
// the flag is constant-initialised.
std::string &LastErrorText() {
    static std::string text;
    return text;
}
bool hasError = false;

template <class Work> void Guard(Work work) {
    hasError = false;
    LastErrorText().clear();
    try {
        work();
    } catch (const vazod::core::EAbort &) {
        // A silent abort ends the call without a message.
    } catch (const std::exception &e) {
        hasError = true;
        LastErrorText() = e.what();
    } catch (...) {
        hasError = true;
        LastErrorText() = "Erro desconhecido.";
    }
}

// Runs when the library is loaded: the start-up block. An error here cannot reach
// the host yet; the first export reports it.
__attribute__((constructor)) void LibraryLoaded() {
    vazod::services::LoadBindings(); // the modules' registrations come first
    Guard([] { vazod::saidas::CreateSharedInstances(); });
}

// Runs when the library is unloaded: windows still open (modeless ones) go with the
// library's application object. Also runs when the process exits with the library
// still loaded, after Qt's globals were destroyed: then nothing is freed (the
// process's memory goes with it), since destroying widgets or the QApplication
// would touch what is gone.
__attribute__((destructor)) void LibraryUnloaded() {
    if (vazod_process_exiting()) return;
    try {
        if (vazod::saidas::SharedInstancesAlive()) vazod::saidas::ReleaseSharedInstances();
        vazod::ui::DestroyApplication();
        vazod::services::UnloadBindings();
    } catch (...) {
    }
}

bool Started() {
    if (vazod::saidas::SharedInstancesAlive()) return true;
    hasError = true;
    if (LastErrorText().empty())
        LastErrorText() = "A biblioteca não está carregada (LibExit já chamado?).";
    return false;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void DBSync(int32_t, vazod_dbe_conn *hDb, int32_t) {
    if (!Started()) return;
    Guard([hDb] { vazod::saidas::SynchroniseWithHost(hDb); });
}

__attribute__((visibility("default"))) void Ex_F_Relatorio_Saida_Icms_Ipi(int32_t, uint8_t modal) {
    if (!Started()) return;
    Guard([modal] { vazod::saidas::OpenOutputsRegister(modal != 0); });
}

__attribute__((visibility("default"))) void LibExit(void) {
    if (!Started()) return;
    Guard([] { vazod::saidas::ReleaseSharedInstances(); });
}

__attribute__((visibility("default"))) const char *vazod_saidas_last_error(void) {
    return hasError ? LastErrorText().c_str() : nullptr;
}

} // extern "C"
