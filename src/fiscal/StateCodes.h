#pragma once
// The IBGE codes of the states (the first two digits of a municipality's code, the
// cUF of an access key) and their letters.

#include <string_view>

namespace vazod::fiscal {

// "SP" for 35; empty for a code that is no state's.
std::string_view StateOfIbgeCode(int code);

// The state of a municipality's 7-digit IBGE code ("3550308" -> "SP"); empty when the
// text is not such a code.
std::string_view StateOfMunicipality(std::string_view codMun);

} // namespace vazod::fiscal
