#include "fiscal/StateCodes.h"

namespace vazod::fiscal {

namespace {

struct State {
    int code;
    std::string_view uf;
};

constexpr State kStates[] = {
    {11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"},
    {21, "MA"}, {22, "PI"}, {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"},
    {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"}, {33, "RJ"}, {35, "SP"}, {41, "PR"},
    {42, "SC"}, {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"},
};

} // namespace

std::string_view StateOfIbgeCode(int code) {
    for (const State &s : kStates)
        if (s.code == code) return s.uf;
    return {};
}

std::string_view StateOfMunicipality(std::string_view codMun) {
    if (codMun.size() != 7) return {};
    for (char c : codMun)
        if (c < '0' || c > '9') return {};
    return StateOfIbgeCode((codMun[0] - '0') * 10 + (codMun[1] - '0'));
}

} // namespace vazod::fiscal
