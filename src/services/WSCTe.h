#pragma once
// Binding of the transport-management service's CT-e interface (ICTe). Its data classes come from
// the service's published description; the interface and its operations are registered.

#include "soap/BindingModule.h"

namespace vazod::services {

soap::BindingModule &WSCTe();

} // namespace vazod::services
