#pragma once
// Binding of the meat-reading service (LeitorCarnesWS). It registers no data classes.

#include "soap/BindingModule.h"

namespace vazod::services {

soap::BindingModule &WSIntegracaoSafeTrace();

} // namespace vazod::services
