#pragma once
// A pipeline over rows held in memory: for tests, benchmarks and small fixed
// tables. A detail memory pipeline links one of its fields to a field of its
// master and shows only the rows whose link matches the master's current record.

#include <string>
#include <unordered_map>
#include <vector>

#include "report/Pipeline.h"

namespace vazod::report {

class TppMemoryPipeline : public TppDataPipeline {
  public:
    using Row = std::vector<core::Variant>;

    explicit TppMemoryPipeline(std::vector<std::string> fieldNames);

    void AddRow(Row row); // one value per field, in field order
    size_t RowCount() const { return rows_.size(); }

    // Master-detail: rows whose `detailField` equals the master's `masterField`.
    void LinkToMaster(TppDataPipeline *master, std::string masterField, std::string detailField);

    void First() override;
    void Next() override;
    bool Eof() const override;
    int64_t RecordIndex() const override { return position_; }
    void GotoRecord(int64_t index) override;
    core::Variant FieldValue(const std::string &field) const override;

    int FirstCalls() const { return firstCalls_; } // how often it was (re-)opened

  private:
    int FieldIndex(const std::string &field) const;
    static std::string LinkKey(const core::Variant &v);

    std::vector<std::string> fields_;
    std::vector<Row> rows_;
    std::vector<size_t> visible_; // indices into rows_ for the current master record
    bool filtered_ = false;
    std::string masterField_, detailField_;
    // Rows by link value, so re-opening for a master record does not scan them all.
    std::unordered_map<std::string, std::vector<size_t>> index_;
    bool indexed_ = false;
    int64_t position_ = 0;
    int firstCalls_ = 0;
};

} // namespace vazod::report
