#pragma once
// Every binding module in the order the library initialises them.

#include <vector>

#include "soap/BindingModule.h"

namespace vazod::services {

std::vector<soap::BindingModule *> BindingModules();
// At load: each module's registration, in order.
void LoadBindings();
// At unload: each module's finalisation, in reverse order.
void UnloadBindings();

} // namespace vazod::services
