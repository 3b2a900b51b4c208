#pragma once
// Binding of the transport-management service's cargo interface (ICargas). Its data classes come
// from the service's published description; the interface and its operations are registered.

#include "soap/BindingModule.h"

namespace vazod::services {

soap::BindingModule &WSCargas();

} // namespace vazod::services
