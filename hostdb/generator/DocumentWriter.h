#pragma once
// Writes documents (header totals summed from the items) and voided ranges with
// prepared statements; the caller holds the transaction.

#include "generator/Documents.h"
#include "generator/RowInserter.h"

namespace vazod::hostdb {

class DocumentWriter {
  public:
    explicit DocumentWriter(Loader &db);

    void Write(const OutputDocument &document);
    void Write(const VoidedRange &range);

  private:
    RowInserter header_, item_, nfeVoid_, nfceVoid_;
};

} // namespace vazod::hostdb
