#pragma once
// The connection's NLS settings, as Oracle keeps them per session: how numbers and
// dates turn into text and back when a statement does not give a format. The
// stand-in's SET_NLS_PARAMETERS may change them with ora_nls_set(name, value).
// Defaults are those of the host's Brazilian database: decimal comma, dd/mm/yyyy.

#include <string>

namespace vazod::dbe::sqlite {

struct Nls {
    char decimal = ',';
    char group = '.';
    std::string dateFormat = "DD/MM/YYYY";
};

} // namespace vazod::dbe::sqlite
