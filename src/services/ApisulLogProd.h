#pragma once
// Binding of the trip-monitoring request service (ISMP), production address: the
// same interface, identifier, namespace, action and types as ApisulLog, registered
// a second time.

#include "soap/BindingModule.h"

namespace vazod::services {

soap::BindingModule &ApisulLogProd();

} // namespace vazod::services
