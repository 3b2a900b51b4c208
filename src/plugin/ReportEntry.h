#pragma once
// Ex_F_Relatorio_Saida_Icms_Ipi: opens the outputs register window.

namespace vazod::saidas {

void OpenOutputsRegister(bool modal);

} // namespace vazod::saidas
