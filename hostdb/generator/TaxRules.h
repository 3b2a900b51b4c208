#pragma once
// How an output is taxed: the CFOP and the ICMS/IPI situation of an item, from the
// seller, the product, the buyer's state and the kind of operation.

#include <cstdint>
#include <string_view>

#include "generator/DemoCatalog.h"
#include "generator/ItemTaxes.h"
#include "generator/ReferenceData.h"

namespace vazod::hostdb {

enum class OperationKind {
    Sale,
    FutureBilling,   // x922: billing of a sale for future delivery, no ICMS
    FutureDelivery,  // x116/x117: the delivery, taxed, shown under the billing
    PurchaseReturn,  // x202
    Bonus,           // x910
    OtherOutput,     // x949, ICMS counted as others
    CouponReference, // 5929: NF-e of a sale already on a fiscal coupon
};

struct ItemRule {
    int cfop = 0;
    ItemTaxInput taxes;
};

// The interstate ICMS rate: 4% for imported goods; 7% from the South and Southeast
// (Espírito Santo excepted) to the North, Northeast, Centre-West and Espírito
// Santo; 12% otherwise.
int InterstateRate(std::string_view fromUf, std::string_view toUf, int origin);

ItemRule ItemRuleFor(const CompanyInfo &seller, const Product &product, std::string_view buyerUf,
                     OperationKind kind, std::int64_t quantityUnits);

} // namespace vazod::hostdb
