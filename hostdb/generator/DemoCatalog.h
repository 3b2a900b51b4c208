#pragma once
// What the demo companies sell, and how each product is taxed.

#include <span>
#include <string_view>

namespace vazod::hostdb {

enum class ProductTax {
    Normal,        // ICMS at the internal or interstate rate
    OwnRate,       // within the state at the product's own rate (basic food: 7%, 12%)
    ReducedBase,   // within the state at the internal rate on a reduced base
    Exempt,        // exempt everywhere
    Deferred,      // deferred within the state (grain), taxed to other states
    StSubstitute,  // the seller charges ICMS-ST for the buyer
    StSubstituted, // ICMS-ST was already charged upstream
    FixedAsset,    // sale of a used fixed asset: not taxed
};

struct Product {
    std::string_view codigo, descricao, ncm, unidade;
    int priceCents;
    int minQuantity, maxQuantity; // whole units
    bool ownProduction;           // CFOP x101/x401 rather than x102/x403
    int origin;                   // 0 national, 1 imported
    ProductTax tax;
    int rate;     // OwnRate: the rate; ReducedBase: the share left out of the base
    int stMargin; // StSubstitute: MVA
    int ipiRate;  // for companies subject to IPI; 0 means zero-rated (counted as exempt)
    int fundersulCentsPerUnit; // MS road fund on interstate sales; 0 when not due
};

// The products of a company (every company sells something).
std::span<const Product> ProductsOf(int empresa);

// Parts of customer names.
std::span<const std::string_view> CompanyNameStarts();
std::span<const std::string_view> Surnames();
std::span<const std::string_view> FirstNames();
std::span<const std::string_view> CompanySuffixes();

} // namespace vazod::hostdb
