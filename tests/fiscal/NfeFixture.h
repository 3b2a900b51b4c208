#pragma once
// Small NF-e XML files for tests: an invoice of 34.128.745/0001-52 (one item of CFOP
// 5102 at 18%, vNF 115.00), its protocol, a cancellation event.

#include <string>

namespace vazod::fiscal::nfe::test {

inline constexpr const char *kKey = "35180834128745000152550010000474491454651420";

// The invoice of `key` (its number the key's), with `protocol` appended and `items`
// for its det elements (empty: the one item).
std::string Invoice(const std::string &protocol = "", const std::string &items = "",
                    const std::string &key = kKey);
std::string Protocol(int status, const std::string &key = kKey, int environment = 1);
// A procEventoNFe cancelling `key` (tpEvento 110111, cStat 135).
std::string Cancellation(const std::string &key);

} // namespace vazod::fiscal::nfe::test
