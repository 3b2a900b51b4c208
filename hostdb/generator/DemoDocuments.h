#pragma once
// The demo documents: `count` output documents of the demo companies spread evenly
// over the period, in date order, with their voided number ranges. The same seed
// gives the same documents.

#include <cstdint>
#include <functional>

#include "core/DateTime.h"
#include "generator/Customers.h"
#include "generator/DocumentWriter.h"
#include "generator/NumberSequences.h"
#include "generator/Random.h"
#include "generator/TaxRules.h"

namespace vazod::hostdb {

struct DemoPeriod {
    core::TDateTime first = 0; // first day
    int days = 1;
};

class DemoDocuments {
  public:
    using Progress = std::function<void(std::int64_t done, std::int64_t total)>;

    DemoDocuments(std::uint64_t seed, std::int64_t count, DemoPeriod period);

    void WriteAll(DocumentWriter &writer, const Progress &progress);

  private:
    enum class Kind {
        Sale,
        Nfce,
        Coupon,
        CouponReference,
        FuturePair,
        PurchaseReturn,
        Bonus,
        Other
    };

    int PickCompany();
    Kind PickKind(int empresa);
    core::TDateTime DateOf(std::int64_t index) const;
    void VoidOtherSeries(core::TDateTime date);

    OutputDocument NewNfe(int empresa, core::TDateTime date, int serie);
    OutputDocument NewNfce(int empresa, core::TDateTime date);
    OutputDocument NewCoupon(int empresa, core::TDateTime date);
    void AddItems(OutputDocument &d, OperationKind kind, int maxItems);
    void SetRecipient(OutputDocument &d, const Customer &c);
    void ApplySituation(OutputDocument &d);
    void SetAccessKey(OutputDocument &d);

    Random random_;
    std::int64_t count_;
    DemoPeriod period_;
    CustomerPool customers_;
    DocumentWriter *writer_ = nullptr;
    NumberSequences numbers_;
    std::int64_t nextId_ = 1;
};

} // namespace vazod::hostdb
