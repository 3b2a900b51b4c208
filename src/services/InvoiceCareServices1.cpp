/*
 * Describes the InvoiceCareServicesSoap interface, with two operations and a named simple type for
 * the result of each. The module table stores the addresses of the two type descriptors, so these
 * are function-local statics that outlive the call.
 */
#include "services/InvoiceCareServices1.h"

#include "services/ServiceNamespaces.h"

namespace vazod::services {

const soap::SimpleTypeInfo &ObterDadosNFeResult() {
    static const soap::SimpleTypeInfo info{QStringLiteral("ObterDadosNFeResult")};
    return info;
}

const soap::SimpleTypeInfo &ObterListagemNFeResult() {
    static const soap::SimpleTypeInfo info{QStringLiteral("ObterListagemNFeResult")};
    return info;
}

// Building the table calls both result functions, so their descriptors are complete before it and,
// as statics, are destroyed after it.
soap::BindingModule &InvoiceCareServices1() {
    static soap::BindingModule module{
        "InvoiceCareServices1",
        {{"InvoiceCareServicesSoap",
          "{E543DACB-2D61-4C8B-A68E-C451D16F8C56}",
          ns::DotNetDefault(),
          ns::DotNetDefault() + QStringLiteral("%operationName%"),
          soap::Style::Document,
          "utf-8",
          {"ObterDadosNFe", "ObterListagemNFe"}}},
        {{&ObterDadosNFeResult(), "ObterDadosNFeResult", ns::DotNetDefault()},
         {&ObterListagemNFeResult(), "ObterListagemNFeResult", ns::DotNetDefault()}},
        {},
        {}};
    return module;
}

} // namespace vazod::services
