#pragma once
// CFOP codes (Código Fiscal de Operações e Prestações) with their official
// descriptions, and the company variants of some of them.

#include <span>
#include <string_view>

namespace vazod::hostdb {

struct NatureOfOperation {
    int cfop;
    int variant; // 0 for the CFOP itself; n for the company variant cfop + n/100
    std::string_view nome;
    int ativo;
};

std::span<const NatureOfOperation> NaturesOfOperation();

// CFOP of an output: 5xxx within the state, 6xxx to another state.
inline int OutputCfop(bool interstate, int suffix) {
    return (interstate ? 6000 : 5000) + suffix;
}

// Suffixes of the output CFOPs the generator uses.
namespace cfop {
inline constexpr int kSaleOwnProduction = 101;
inline constexpr int kSale = 102;
inline constexpr int kDeliveryFutureOwnProduction = 116;
inline constexpr int kDeliveryFuture = 117;
inline constexpr int kPurchaseReturn = 202;
inline constexpr int kSaleOwnProductionStSubstitute = 401;
inline constexpr int kSaleStSubstitute = 403;
inline constexpr int kSaleStWithheldInterstate = 404;
inline constexpr int kSaleStSubstituted = 405;
inline constexpr int kFixedAssetSale = 551;
inline constexpr int kBonus = 910;
inline constexpr int kFutureDeliveryBilling = 922;
inline constexpr int kCouponReference = 929;
inline constexpr int kOtherOutput = 949;
} // namespace cfop

} // namespace vazod::hostdb
