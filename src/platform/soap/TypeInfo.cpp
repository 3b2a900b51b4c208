#include "soap/TypeInfo.h"

namespace vazod::soap {

const ArrayInfo &Array_Of_string() {
    static const ArrayInfo info{QStringLiteral("Array_Of_string"), {Kind::Text}};
    return info;
}

const ArrayInfo &Array_Of_int() {
    static const ArrayInfo info{QStringLiteral("Array_Of_int"), {Kind::Int32}};
    return info;
}

} // namespace vazod::soap
