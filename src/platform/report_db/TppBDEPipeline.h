#pragma once
// A report pipeline over a dataset reached through its data source, as the report
// definitions name them (ppBDEPipeline1 over ds_Relatorio). A detail query linked to
// its master's data source re-runs by itself when the master pipeline moves, so the
// detail pipeline only rewinds.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "report/Pipeline.h"

namespace vazod::db {
class TDataSource;
class TDataSet;
class TField;
} // namespace vazod::db

namespace vazod::report {

class TppBDEPipeline : public TppDataPipeline {
  public:
    explicit TppBDEPipeline(std::string name = "", db::TDataSource *source = nullptr)
        : Name(std::move(name)), DataSource(source) {}

    std::string Name;
    db::TDataSource *DataSource;
    // Open the dataset when the report asks for a record and it is closed.
    bool OpenDataSource = false;

    void Open() override;
    void Close() override {}
    void First() override;
    void Next() override;
    bool Eof() const override;
    int64_t RecordIndex() const override;
    void GotoRecord(int64_t index) override;
    core::Variant FieldValue(const std::string &field) const override;

  private:
    db::TDataSet &DataSet() const;
    // The field named `name` (a component's DataField, asked for on every record):
    // found by name once per set of fields, then by the name's address.
    db::TField &Field(db::TDataSet &ds, const std::string &name) const;

    struct Found {
        std::string name;
        db::TField *field;
    };
    mutable std::unordered_map<const std::string *, Found> found_;
    mutable const db::TDataSet *foundIn_ = nullptr;
    mutable uint64_t foundGeneration_ = 0;
};

} // namespace vazod::report
