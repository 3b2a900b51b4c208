#pragma once
// Binding of the delivery routing and tracking service: its SOAP interface and the
// HTTP GET and POST interfaces of the same eleven operations. The data classes come
// from the service's published description.

#include "soap/BindingModule.h"

namespace vazod::services {

soap::BindingModule &WSIntegracaoRavex();

} // namespace vazod::services
