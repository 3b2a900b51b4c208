#pragma once
// The library-wide references to the shared instances, created at load in this order
// and released by LibExit in the same order, each reference cleared before its object
// is freed. The report window reference is reassigned by every report call.

#include <QPointer>

#include "lookups/SharedLookups.h"

namespace vazod::saidas {

class TF_Erro;
class TDataModule_Library;
class TF_Relatorio_Saida_icms_ipi;

// F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5 and F_PesquisaGlobal5Report
// are declared with the lookups (lookups/SharedLookups.h).
extern TF_Erro *F_Erro;
extern TDataModule_Library *DataModule_Library;
// Guarded: a modeless window the user closed and the application freed reads null.
extern QPointer<TF_Relatorio_Saida_icms_ipi> F_Relatorio_Saida_icms_ipi;

// The start-up block: shared instances in order, owned by the library's application
// object, and the library's short date format.
void CreateSharedInstances();
// LibExit's release: each reference cleared, then its object freed, in creation order;
// then the controls are finalised.
void ReleaseSharedInstances();
// Whether the start-up block ran and LibExit has not.
bool SharedInstancesAlive();

} // namespace vazod::saidas
