#pragma once
// The library-wide references to the shared instances, created at load in this order
// and released by LibExit in the same order, each reference cleared before its object
// is freed. The report window reference is reassigned by every report call.

#include <QPointer>

namespace vazod::saidas {

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;
class TF_Erro;
class TDataModule_Library;
class TF_Relatorio_Saida_icms_ipi;

extern TF_PesquisaGlobal *F_PesquisaGlobal;
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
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
