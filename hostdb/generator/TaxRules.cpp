#include "generator/TaxRules.h"

#include "generator/FiscalCodes.h"

namespace vazod::hostdb {

namespace {

bool SouthOrSoutheast(const StateInfo &s) {
    return (s.regiao == "S" || s.regiao == "SE") && s.uf != "ES";
}

int SaleSuffix(const Product &p, OperationKind kind) {
    switch (kind) {
    case OperationKind::FutureDelivery:
        return p.ownProduction ? cfop::kDeliveryFutureOwnProduction : cfop::kDeliveryFuture;
    case OperationKind::Bonus: return cfop::kBonus;
    default: break;
    }
    switch (p.tax) {
    case ProductTax::StSubstitute:
        return p.ownProduction ? cfop::kSaleOwnProductionStSubstitute : cfop::kSaleStSubstitute;
    case ProductTax::FixedAsset: return cfop::kFixedAssetSale;
    default: return p.ownProduction ? cfop::kSaleOwnProduction : cfop::kSale;
    }
}

// ICMS of a taxed operation (sale, delivery, bonus) by the product's rule.
void SaleIcms(const CompanyInfo &seller, const Product &p, std::string_view buyerUf,
              std::int64_t quantity, ItemRule &rule) {
    const bool interstate = buyerUf != seller.uf;
    const int internal = StateOf(seller.uf).internalRate;
    const int rate = interstate ? InterstateRate(seller.uf, buyerUf, p.origin) : internal;
    ItemTaxInput &t = rule.taxes;
    t.icms = IcmsSituation::Taxed;
    t.icmsRate = rate;
    switch (p.tax) {
    case ProductTax::Normal: break;
    case ProductTax::OwnRate:
        if (!interstate) t.icmsRate = p.rate;
        break;
    case ProductTax::ReducedBase:
        if (!interstate) {
            t.icms = IcmsSituation::ReducedBase;
            t.baseReduction = p.rate;
        }
        break;
    case ProductTax::Exempt: t.icms = IcmsSituation::Exempt; break;
    case ProductTax::Deferred:
        if (!interstate) t.icms = IcmsSituation::Deferred;
        break;
    case ProductTax::StSubstitute:
        t.icms = IcmsSituation::TaxedWithSt;
        t.stMargin = p.stMargin;
        t.stRate = StateOf(buyerUf).internalRate;
        break;
    case ProductTax::StSubstituted:
        t.icms = IcmsSituation::StAlreadyCharged;
        rule.cfop = interstate ? OutputCfop(true, cfop::kSaleStWithheldInterstate)
                               : OutputCfop(false, cfop::kSaleStSubstituted);
        break;
    case ProductTax::FixedAsset: t.icms = IcmsSituation::NotTaxed; break;
    }
    if (interstate && p.fundersulCentsPerUnit > 0 && seller.uf == "MS") {
        t.fundersulCents = quantity * p.fundersulCentsPerUnit;
    }
}

} // namespace

int InterstateRate(std::string_view fromUf, std::string_view toUf, int origin) {
    if (origin == 1 || origin == 2) return 400;
    const StateInfo &from = StateOf(fromUf), &to = StateOf(toUf);
    return SouthOrSoutheast(from) && !SouthOrSoutheast(to) ? 700 : 1200;
}

ItemRule ItemRuleFor(const CompanyInfo &seller, const Product &p, std::string_view buyerUf,
                     OperationKind kind, std::int64_t quantity) {
    const bool interstate = buyerUf != seller.uf;
    ItemRule rule;
    ItemTaxInput &t = rule.taxes;
    bool ipiCharged = true;
    switch (kind) {
    case OperationKind::Sale:
    case OperationKind::FutureDelivery:
    case OperationKind::Bonus:
        rule.cfop = OutputCfop(interstate, SaleSuffix(p, kind));
        SaleIcms(seller, p, buyerUf, quantity, rule);
        break;
    case OperationKind::PurchaseReturn:
        rule.cfop = OutputCfop(interstate, cfop::kPurchaseReturn);
        t.icms = IcmsSituation::Taxed;
        t.icmsRate = interstate ? InterstateRate(seller.uf, buyerUf, p.origin)
                                : StateOf(seller.uf).internalRate;
        break;
    case OperationKind::FutureBilling:
        rule.cfop = OutputCfop(interstate, cfop::kFutureDeliveryBilling);
        t.icms = IcmsSituation::Other;
        ipiCharged = false;
        break;
    case OperationKind::OtherOutput:
        rule.cfop = OutputCfop(interstate, cfop::kOtherOutput);
        t.icms = IcmsSituation::Other;
        ipiCharged = false;
        break;
    case OperationKind::CouponReference:
        rule.cfop = OutputCfop(false, cfop::kCouponReference);
        t.icms = IcmsSituation::Other;
        ipiCharged = false;
        break;
    }
    if (seller.incideIpi) {
        t.ipi = !ipiCharged     ? IpiSituation::Other
                : p.ipiRate > 0 ? IpiSituation::Taxed
                                : IpiSituation::Exempt;
        t.ipiRate = p.ipiRate;
    }
    return rule;
}

} // namespace vazod::hostdb
