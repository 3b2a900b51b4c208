/*
 * Gathers the service modules in one fixed list, registers them front to back and unregisters them
 * back to front. Each pass builds the list again, but it holds only pointers, so both work on the
 * modules their accessor functions own.
 */
#include "services/Bindings.h"

#include <vector>

#include "services/ApisulLog.h"
#include "services/ApisulLogProd.h"
#include "services/InvoiceCareServices1.h"
#include "services/U_AverbacaoSeguroATM.h"
#include "services/U_RoterizacaoVisilogWS.h"
#include "services/U_WSIntegracaoCTF.h"
#include "services/WSCTe.h"
#include "services/WSCargas.h"
#include "services/WSIntegracaoRavex.h"
#include "services/WSIntegracaoSafeTrace.h"
#include "services/WSMDFe.h"
#include "services/WSNFe.h"
#include "services/WS_CEP.h"
#include "services/WS_MDE.h"
#include "services/WS_PamCard.h"

namespace vazod::services {

// Position sets both orders: ApisulLog stands before ApisulLogProd, so it is registered first and
// unregistered after it.
std::vector<soap::BindingModule *> BindingModules() {
    return {&WSCargas(),
            &WSNFe(),
            &WSCTe(),
            &WSMDFe(),
            &ApisulLog(),
            &ApisulLogProd(),
            &WSIntegracaoRavex(),
            &WS_PamCard(),
            &U_WSIntegracaoCTF(),
            &WS_CEP(),
            &WS_MDE(),
            &WSIntegracaoSafeTrace(),
            &InvoiceCareServices1(),
            &U_RoterizacaoVisilogWS(),
            &U_AverbacaoSeguroATM()};
}

void LoadBindings() {
    for (soap::BindingModule *module : BindingModules())
        soap::RegisterBindingModule(*module);
}

void UnloadBindings() {
    // At process exit the registries and the module tables, static objects, are gone
    // before the library's unload hook runs: nothing is left to step back.
    if (soap::RegistriesTornDown()) return;
    // Fetched only after the teardown check, because at process exit these pointers would lead to
    // destroyed tables.
    const std::vector<soap::BindingModule *> modules = BindingModules();
    for (auto module = modules.rbegin(); module != modules.rend(); ++module)
        soap::UnregisterBindingModule(**module);
}

} // namespace vazod::services
