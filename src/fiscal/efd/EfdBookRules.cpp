#include "fiscal/efd/EfdBookRules.h"

#include "fiscal/BookColumns.h"

namespace vazod::fiscal::efd {

namespace {

// The IPI of a C190's items at one IPI rate.
struct IpiAtRate {
    int rate = 0;
    std::int64_t base = 0, ipi = 0, exempt = 0, others = 0;
};

std::vector<IpiAtRate> IpiOfItems(const TaxSummary &c190, const std::vector<Item> &items) {
    std::vector<IpiAtRate> rates;
    for (const Item &i : items) {
        if (i.cstIcms != c190.cst || i.cfop != c190.cfop || i.aliqIcms != c190.aliqIcms) continue;
        IpiAtRate *at = nullptr;
        for (IpiAtRate &r : rates)
            if (r.rate == i.aliqIpi) at = &r;
        if (!at) at = &rates.emplace_back(IpiAtRate{i.aliqIpi});
        at->base += i.vlBcIpi;
        at->ipi += i.vlIpi;
        // IPI: base + exempt + others make the product's value.
        const std::int64_t outside = i.vlItem - i.vlDesc - i.vlBcIpi;
        if (outside > 0) (IpiOutsideBaseIsExempt(i.cstIpi) ? at->exempt : at->others) += outside;
    }
    return rates;
}

// The ICMS figures a summary record (C190, C490) gives every line it makes.
BookLine IcmsLineOf(const TaxSummary &s) {
    BookLine line;
    line.cfop = s.cfop;
    line.cst = s.cst;
    line.aliquotaIcms = s.aliqIcms;
    line.valorContabil = s.vlOpr;
    line.baseIcms = s.vlBcIcms;
    line.icms = s.vlIcms;
    return line;
}

} // namespace

std::vector<BookLine> BookLinesOf(const TaxSummary &c190, const std::vector<Item> &items,
                                  bool ipiTaxpayer) {
    BookLine line = IcmsLineOf(c190);
    line.baseSt = c190.vlBcSt;
    line.icmsSt = c190.vlSt;
    line.ipi = c190.vlIpi;
    SplitIcmsColumns(line, c190.vlRedBc);

    const std::vector<IpiAtRate> rates =
        ipiTaxpayer ? IpiOfItems(c190, items) : std::vector<IpiAtRate>();
    if (rates.empty()) return {line};
    std::int64_t itemsIpi = 0;
    for (const IpiAtRate &r : rates)
        itemsIpi += r.ipi;
    auto withIpi = [](BookLine l, const IpiAtRate &r) {
        l.aliquotaIpi = r.rate;
        l.baseIpi = r.base;
        l.ipi = r.ipi;
        l.isentasIpi = r.exempt;
        l.outrasIpi = r.others;
        return l;
    };
    if (itemsIpi != c190.vlIpi) {
        // The items do not add up to the C190: its IPI stands, with their base.
        IpiAtRate all{rates.size() == 1 ? rates[0].rate : 0};
        for (const IpiAtRate &r : rates) {
            all.base += r.base;
            all.exempt += r.exempt;
            all.others += r.others;
        }
        all.ipi = c190.vlIpi;
        return {withIpi(line, all)};
    }
    std::vector<BookLine> lines = {withIpi(line, rates[0])};
    for (std::size_t k = 1; k < rates.size(); ++k) {
        BookLine ipiOnly;
        ipiOnly.cfop = line.cfop;
        ipiOnly.cst = line.cst;
        ipiOnly.aliquotaIcms = line.aliquotaIcms;
        lines.push_back(withIpi(ipiOnly, rates[k]));
    }
    return lines;
}

BookLine CashRegisterLineOf(const TaxSummary &c490) {
    BookLine line = IcmsLineOf(c490);
    SplitIcmsColumns(line, 0);
    return line;
}

bool IsIpiTaxpayer(const Header &header) {
    return header.indAtiv == 0;
}

BookSituation SituationOf(std::string_view codSit) {
    if (codSit == "02" || codSit == "03") return BookSituation::Cancelled;
    if (codSit == "04") return BookSituation::Denied;
    if (codSit == "05") return BookSituation::Voided;
    return BookSituation::Regular;
}

std::string EspecieOf(std::string_view codMod) {
    if (codMod == "55") return "NFe";
    if (codMod == "65") return "NFC";
    return "NF";
}

std::optional<int> SeriesNumber(std::string_view ser) {
    if (ser.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : ser) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace vazod::fiscal::efd
