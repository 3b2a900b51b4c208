#pragma once
// Binding of the transport-management service's NF-e interface (INFe). Its data classes come from
// the service's published description; the interface and its operations are registered.

#include "soap/BindingModule.h"

namespace vazod::services {

soap::BindingModule &WSNFe();

} // namespace vazod::services
