#pragma once
// A binding module as data: the interfaces, types and names it registers. One
// routine reads any such table; a counter per module makes the registration run once
// however often the module is initialised, and the last finalisation removes it.

#include <QString>
#include <vector>

#include "soap/InvokeRegistry.h"
#include "soap/TypeRegistry.h"

namespace vazod::soap {

struct ParamSpec {
    const char *operation;
    const char *param;
    const char *text; // [Namespace="..."] or empty
    bool nillable = false;
};

struct HeaderSpec {
    const ClassInfo &(*cls)();
    const char *xmlName;
    QString nameSpace;
};

struct InterfaceSpec {
    const char *name;
    const char *identifier;
    QString nameSpace;
    QString soapAction; // empty: none
    Style style;
    const char *encoding; // empty: none
    std::vector<const char *> operations;
    // Document style: the element of each result, "[ReturnName=...]"; empty: the
    // operation's name followed by Result.
    const char *returnText = "";
    std::vector<ParamSpec> params = {};
    std::vector<HeaderSpec> headers = {};
};

struct ClassSpec {
    const ClassInfo &(*cls)();
    const char *xmlName;
    const char *externalName; // the schema's name; empty: the XML name
    QString nameSpace;
};

struct XSInfoSpec {
    TypeRef type;
    const char *xmlName;
    QString nameSpace;
};

struct PropNameSpec {
    const ClassInfo &(*cls)(); // null: the items of array type `array`
    const ArrayInfo *array;
    const char *property;
    const char *text;
};

struct BindingModule {
    const char *name;
    std::vector<InterfaceSpec> interfaces;
    std::vector<XSInfoSpec> simpleTypes; // arrays, enumerations, named simple types
    std::vector<ClassSpec> classes;
    std::vector<PropNameSpec> propertyNames;
    int initCount = 0;
};

// The module's initialisation: registers its table the first time.
void RegisterBindingModule(BindingModule &module);
// The module's finalisation: steps the counter back; at zero the module's entries
// leave the registries.
void UnregisterBindingModule(BindingModule &module);

} // namespace vazod::soap
