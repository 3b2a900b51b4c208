#pragma once
// The taxes of one document item, computed in cents so that items add up to their
// document exactly. Rates are in hundredths of a percent (18% = 1800).

#include <cstdint>
#include <string>

namespace vazod::hostdb {

// ICMS situation of an item (the last two digits of its CST).
enum class IcmsSituation {
    Taxed,            // 00: full base
    TaxedWithSt,      // 10: full base, and ICMS-ST charged on the buyer's behalf
    ReducedBase,      // 20: base reduced, the reduction counted as exempt
    Exempt,           // 40
    NotTaxed,         // 41
    Suspended,        // 50: counted as others
    Deferred,         // 51: counted as others
    StAlreadyCharged, // 60: counted as others
    Other,            // 90: counted as others
};

enum class IpiSituation { None, Taxed, Exempt, Other };

struct ItemTaxInput {
    std::int64_t productCents = 0;
    IcmsSituation icms = IcmsSituation::Taxed;
    int icmsRate = 0;      // used by Taxed, TaxedWithSt, ReducedBase
    int baseReduction = 0; // ReducedBase: share of the value left out of the base
    int stMargin = 0;      // TaxedWithSt: added value margin (MVA)
    int stRate = 0;        // TaxedWithSt: the destination's internal rate
    IpiSituation ipi = IpiSituation::None;
    int ipiRate = 0;                  // Taxed
    std::int64_t fundersulCents = -1; // -1: not due
};

struct ItemTaxes {
    int icmsRate = 0, ipiRate = 0; // as printed: 0 where no tax is charged
    std::int64_t icmsBase = 0, icms = 0, icmsExempt = 0, icmsOther = 0;
    std::int64_t stBase = 0, st = 0;
    std::int64_t ipiBase = 0, ipi = 0, ipiExempt = 0, ipiOther = 0;
    std::int64_t fundersul = -1;
    std::int64_t accountingValue = 0; // product + IPI + ICMS-ST
};

// ICMS: base + exempt + others = accounting value. IPI: base + exempt + others =
// product value (for IpiSituation::None all IPI amounts are 0).
ItemTaxes ComputeItemTaxes(const ItemTaxInput &input);

// amount x rate (hundredths of a percent), rounded half up to the cent.
std::int64_t ApplyRate(std::int64_t cents, int rate);

// The CST as written on the item: the goods' origin digit and the situation.
std::string IcmsCst(int origin, IcmsSituation situation);

} // namespace vazod::hostdb
