#pragma once
// What an own output C100 declares of itself: its totals against its C190, its date
// inside the period, its access key's check digit and parts.

#include "fiscal/efd/EfdCounts.h"
#include "fiscal/efd/EfdRecords.h"

namespace vazod::fiscal::efd {

class DocumentChecks {
  public:
    explicit DocumentChecks(Findings &findings) : findings_(findings) {}
    void Check(const Header &header, const Document &d);
    // Once, at the end: keys whose CNPJ is not the file's (a header anonymised, or
    // documents of another establishment), counted.
    void Finish(const Header &header);

  private:
    Findings &findings_;
    std::int64_t foreignKeys_ = 0;
    long firstForeignKey_ = 0;
};

} // namespace vazod::fiscal::efd
