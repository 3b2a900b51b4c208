/*
 * Describes the WsCopiaSoap interface, its login header and its copy parameters. The classes come
 * in pairs: the one ending in 2 lists the properties, and the one without the digit derives from
 * it and adds none. The module table refers to all four through their StaticClass functions.
 */
#include "services/U_WSIntegracaoCTF.h"

#include "services/ServiceNamespaces.h"

namespace vazod::services {

using namespace soap;

// Each Prop ties a text name to a member pointer; renaming the member in code does not change the
// text.
const ClassInfo &SoapLogin2::StaticClass() {
    static const ClassInfo info = DescribeClass<SoapLogin2, TSOAPHeader>(
        "SoapLogin2", {Prop("login", &SoapLogin2::login), Prop("senha", &SoapLogin2::senha)});
    return info;
}

// The empty list adds nothing: login and senha are described on the base, SoapLogin2, so a new
// header field belongs there.
const ClassInfo &SoapLogin::StaticClass() {
    static const ClassInfo info = DescribeClass<SoapLogin, SoapLogin2>("SoapLogin", {});
    return info;
}

const ClassInfo &ParametrosCopia2::StaticClass() {
    static const ClassInfo info = DescribeClass<ParametrosCopia2, TRemotable>(
        "ParametrosCopia2", {Prop("Ponteiro", &ParametrosCopia2::Ponteiro),
                             Prop("CodTemplate", &ParametrosCopia2::CodTemplate),
                             Prop("QtdRegistro", &ParametrosCopia2::QtdRegistro)});
    return info;
}

const ClassInfo &ParametrosCopia::StaticClass() {
    static const ClassInfo info =
        DescribeClass<ParametrosCopia, ParametrosCopia2>("ParametrosCopia", {});
    return info;
}

// SoapLogin is listed twice, in the interface entry and in the class table; SoapLogin2 stands only
// in the class table.
BindingModule &U_WSIntegracaoCTF() {
    static BindingModule module{
        "U_WSIntegracaoCTF",
        {{"WsCopiaSoap",
          "{43217E75-F9F4-4CD2-A1BA-9B160C007413}",
          ns::DotNetDefault(),
          ns::DotNetDefault() + QStringLiteral("%operationName%"),
          Style::Document,
          "utf-8",
          {"ListarTemplatesDisponiveis", "RecuperarCopia"},
          "",
          {},
          {{&SoapLogin::StaticClass, "SoapLogin", ns::DotNetDefault()}}}},
        {},
        {{&SoapLogin2::StaticClass, "SoapLogin2", "SoapLogin", ns::DotNetDefault()},
         {&SoapLogin::StaticClass, "SoapLogin", "", ns::DotNetDefault()},
         {&ParametrosCopia2::StaticClass, "ParametrosCopia2", "ParametrosCopia",
          ns::DotNetDefault()},
         {&ParametrosCopia::StaticClass, "ParametrosCopia", "", ns::DotNetDefault()}},
        {}};
    return module;
}

} // namespace vazod::services
