/*
 * Describes a key/value field, a request that holds a list of them and a response that is itself
 * such a list, and registers them with the WSTransacional interface. WS_PamCard() also records the
 * XML names of the parameter, the result and the response items, which differ from the C++ names.
 */
#include "services/WS_PamCard.h"

namespace vazod::services {

using namespace soap;

const ClassInfo &fieldTO::StaticClass() {
    static const ClassInfo info = DescribeClass<fieldTO, TRemotable>(
        "fieldTO", {Prop("key", &fieldTO::key), Prop("value", &fieldTO::value)});
    return info;
}

// Frees the fieldTO objects held in fields, so a pointer to one of them must not be used after the
// request is destroyed.
requestTO::~requestTO() {
    fields.Free();
}

const ClassInfo &requestTO::StaticClass() {
    static const ClassInfo info = DescribeClass<requestTO, TRemotable>(
        "requestTO", {Prop("context", &requestTO::context),
                      Prop("fields", &requestTO::fields, &Array_Of_fieldTO())});
    return info;
}

const ArrayInfo &Array_Of_fieldTO() {
    static const ArrayInfo info{QStringLiteral("Array_Of_fieldTO"),
                                {Kind::Object, &fieldTO::StaticClass}};
    return info;
}

// Has the same element class as Array_Of_fieldTO() but must stay a separate object, because the
// item name registered below is attached to this descriptor by its address.
const ArrayInfo &responseTO() {
    static const ArrayInfo info{QStringLiteral("responseTO"),
                                {Kind::Object, &fieldTO::StaticClass}};
    return info;
}

BindingModule &WS_PamCard() {
    const QString ProviderNs = QStringLiteral("http://webservice.pamcard.jee.pamcary.com.br");

    // The single operation takes its argument as arg0 and gives its result as return. The last
    // list names an array type instead of a class property, hence the null class pointer: each
    // item of the response is an element called fields.
    static BindingModule module{"WS_PamCard",
                                {{"WSTransacional",
                                  "{A030E055-866A-46BD-A28F-42DBB4488E03}",
                                  ProviderNs,
                                  {},
                                  Style::Document,
                                  "",
                                  {"execute"},
                                  R"([ReturnName="return"])",
                                  {{"execute", "arg0", ""}}}},
                                {{&responseTO(), "responseTO", ProviderNs}},
                                {{&requestTO::StaticClass, "requestTO", "", ProviderNs},
                                 {&fieldTO::StaticClass, "fieldTO", "", ProviderNs}},
                                {{nullptr, &responseTO(), "", R"([ArrayItemName="fields"])"}}};
    return module;
}

} // namespace vazod::services
