#pragma once
// Binding of the NF-e data retrieval service (InvoiceCareServicesSoap). It registers no data
// classes.

#include "soap/BindingModule.h"

namespace vazod::services {

// The results of ObterDadosNFe and ObterListagemNFe: named text types.
const soap::SimpleTypeInfo &ObterDadosNFeResult();
const soap::SimpleTypeInfo &ObterListagemNFeResult();

soap::BindingModule &InvoiceCareServices1();

} // namespace vazod::services
