#pragma once
// What the report engine reads its records through. The engine knows nothing of
// databases: a pipeline over a query, an in-memory table or anything else
// implements this cursor.
//
// The engine moves back as well as forward: it reads the last record of a group
// again to print the group's footer, and a keep-together group that moves to the
// next page is laid out again from its first record. GotoRecord must therefore
// reach any record already visited.
//
// Master-detail: a pipeline with a master pipeline is re-opened for the master's
// current record each time First() is called on it.

#include <cstdint>
#include <string>

#include "core/Variant.h"

namespace vazod::report {

class TppDataPipeline {
  public:
    virtual ~TppDataPipeline() = default;

    virtual void Open() {}
    virtual void Close() {}

    // First record (a detail pipeline re-opens for its master's current record).
    virtual void First() = 0;
    virtual void Next() = 0;
    // True when positioned after the last record (or the pipeline has none).
    virtual bool Eof() const = 0;
    // 0-based index of the current record; at Eof, the record count.
    virtual int64_t RecordIndex() const = 0;
    virtual void GotoRecord(int64_t index) = 0;

    // The named field of the current record. Field names are case-insensitive.
    // Throws core::EDatabaseError for an unknown field.
    virtual core::Variant FieldValue(const std::string &field) const = 0;

    TppDataPipeline *MasterPipeline() const { return master_; }
    void SetMasterPipeline(TppDataPipeline *master) { master_ = master; }

  private:
    TppDataPipeline *master_ = nullptr;
};

} // namespace vazod::report
