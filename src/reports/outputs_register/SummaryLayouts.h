#pragma once
// The three summaries that may follow the register (tax substitution, state, CFOP),
// each a section of its own, and the no-movement page.

#include "outputs_register/RegisterLayout.h"

namespace vazod::saidas {

void AddSummarySections(RegisterLayout &l, RegisterPipelines &data);
void BuildNoMovementPage(RegisterLayout &l, RegisterPipelines &data);

} // namespace vazod::saidas
