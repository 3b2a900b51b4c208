#pragma once
// Binding of the route-planning service (VisiLog_Rotas_PRO_WSSoap). It registers no data classes.

#include "soap/BindingModule.h"

namespace vazod::services {

soap::BindingModule &U_RoterizacaoVisilogWS();

} // namespace vazod::services
