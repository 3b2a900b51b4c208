/*
 * Splits one item's value into ICMS, ICMS-ST and IPI amounts in whole cents. The order of the
 * steps matters: IPI comes first because the ST base and the accounting value include it, then the
 * item's own ICMS because the ST due is net of it. The ICMS others column comes last, as the
 * remainder that makes the columns add up.
 */
#include "generator/ItemTaxes.h"

#include <algorithm>

namespace vazod::hostdb {

// Adding 5000, half the divisor, rounds an amount that is not negative: 1003 cents at 1800 give
// 1810400 / 10000 = 181.
std::int64_t ApplyRate(std::int64_t cents, int rate) {
    return (cents * rate + 5000) / 10000;
}

ItemTaxes ComputeItemTaxes(const ItemTaxInput &in) {
    ItemTaxes t;
    const std::int64_t product = in.productCents;

    switch (in.ipi) {
    case IpiSituation::Taxed:
        t.ipiRate = in.ipiRate;
        t.ipiBase = product;
        t.ipi = ApplyRate(product, in.ipiRate);
        break;
    case IpiSituation::Exempt: t.ipiExempt = product; break;
    case IpiSituation::Other: t.ipiOther = product; break;
    case IpiSituation::None: break;
    }

    switch (in.icms) {
    case IcmsSituation::Taxed:
    case IcmsSituation::TaxedWithSt:
        t.icmsRate = in.icmsRate;
        t.icmsBase = product;
        break;
    case IcmsSituation::ReducedBase:
        t.icmsRate = in.icmsRate;
        t.icmsBase = product - ApplyRate(product, in.baseReduction);
        t.icmsExempt = product - t.icmsBase;
        break;
    case IcmsSituation::Exempt:
    case IcmsSituation::NotTaxed: t.icmsExempt = product; break;
    default: break; // the whole value goes to others below
    }
    t.icms = ApplyRate(t.icmsBase, t.icmsRate);

    if (in.icms == IcmsSituation::TaxedWithSt) {
        // The ST base includes the IPI; the ST due is the tax on it less the own ICMS.
        t.stBase = ApplyRate(product + t.ipi, 10000 + in.stMargin);
        // Product 100000, IPI 10000, margin 4000 and both rates 1800 give a base of 154000 and
        // 27720 - 18000 = 9720 due; a negative difference becomes 0.
        t.st = std::max<std::int64_t>(0, ApplyRate(t.stBase, in.stRate) - t.icms);
    }

    t.accountingValue = product + t.ipi + t.st;
    // IPI and ST end up here even for a fully taxed item: 119720 - 100000 = 19720 in the example
    // above.
    t.icmsOther = t.accountingValue - t.icmsBase - t.icmsExempt;
    t.fundersul = in.fundersulCents;
    return t;
}

std::string IcmsCst(int origin, IcmsSituation situation) {
    // Indexed by the enum's value, so the codes must keep the order of IcmsSituation.
    static constexpr const char *kCodes[] = {"00", "10", "20", "40", "41", "50", "51", "60", "90"};
    return std::to_string(origin % 10) + kCodes[static_cast<int>(situation)];
}

} // namespace vazod::hostdb
