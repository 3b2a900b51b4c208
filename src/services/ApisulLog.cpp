/*
 * Builds the ISMP interface table and the descriptors of its two data classes. One builder takes
 * the module name and returns a table by value, so each caller keeps its own copy in a
 * function-local static. The table holds pointers to the StaticClass functions, not their results,
 * so building it creates neither descriptor.
 */
#include "services/ApisulLog.h"

#include "services/ServiceNamespaces.h"

namespace vazod::services {

using namespace soap;

const ClassInfo &BaseModeloIntegracao2::StaticClass() {
    static const ClassInfo info =
        DescribeClass<BaseModeloIntegracao2, TRemotable>("BaseModeloIntegracao2", {});
    return info;
}

const ClassInfo &SMPModeloIntegracao2::StaticClass() {
    static const ClassInfo info =
        DescribeClass<SMPModeloIntegracao2, BaseModeloIntegracao2>("SMPModeloIntegracao2", {});
    return info;
}

// Only the module name varies between calls. The action is a pattern: for BuscaSMP it ends in
// ISMP/BuscaSMP.
BindingModule ISMPBinding(const char *moduleName) {
    const QString typesNs = ns::DataContract("SGT.WebService");
    return BindingModule{
        moduleName,
        {{"ISMP",
          "{9878D129-91CE-4079-AE9F-FB02404370C3}",
          ns::DotNetDefault(),
          ns::DotNetDefault() + QStringLiteral("ISMP/%operationName%"),
          Style::Document,
          "utf-8",
          {"InsereSMP", "BuscaSMP", "BuscaListaSMP", "CancelaSMP", "InserePontoSMP", "FinalizaSMP",
           "BuscaTiposCarga", "BuscaTipoCarga", "BuscaSMPPlanoViagem", "AtualizaPreSMPCarregamento",
           "ReprogramaSMP", "InserePreSMP"}}},
        {},
        {{&BaseModeloIntegracao2::StaticClass, "BaseModeloIntegracao2", "BaseModeloIntegracao",
          typesNs},
         {&SMPModeloIntegracao2::StaticClass, "SMPModeloIntegracao2", "SMPModeloIntegracao",
          typesNs}},
        {}};
}

BindingModule &ApisulLog() {
    static BindingModule module = ISMPBinding("ApisulLog");
    return module;
}

} // namespace vazod::services
