#pragma once
// Binding of the insurance endorsement service of transport documents (ATMWebSvrPortType,
// RPC/encoded in ISO-8859-1). It registers no data classes.

#include "soap/BindingModule.h"

namespace vazod::services {

soap::BindingModule &U_AverbacaoSeguroATM();

} // namespace vazod::services
