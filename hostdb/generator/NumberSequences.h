#pragma once
// Document numbers per company, model and series. Now and then a few numbers are
// skipped, as happens when an emission fails, and the skipped range is voided at the
// tax authority the same day.

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>

#include "core/DateTime.h"
#include "generator/Documents.h"
#include "generator/Random.h"

namespace vazod::hostdb {

class NumberSequences {
  public:
    using VoidSink = std::function<void(VoidedRange &&)>;

    NumberSequences(Random &random, VoidSink sink) : random_(random), sink_(std::move(sink)) {}

    // The next number of the series; with `voidPerMille` chance a range is voided first.
    // Model 65 voids are NFC-e voids; the others NF-e voids.
    std::int64_t Next(int empresa, int model, int serie, core::TDateTime date, int voidPerMille);

    // Voids a range of the series on its own (a series without documents, say).
    void VoidRange(int empresa, int model, int serie, core::TDateTime date);

  private:
    void Void(int empresa, int model, int serie, std::int64_t first, std::int64_t count,
              core::TDateTime date);

    Random &random_;
    VoidSink sink_;
    std::map<std::tuple<int, int, int>, std::int64_t> next_;
    std::int64_t nextNfeVoidId_ = 1, nextNfceVoidId_ = 1;
};

} // namespace vazod::hostdb
