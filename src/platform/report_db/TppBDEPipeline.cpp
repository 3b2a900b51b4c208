#include "report_db/TppBDEPipeline.h"

#include "core/Exceptions.h"
#include "db/TDataSet.h"
#include "db/TDataSource.h"
#include "db/TField.h"

namespace vazod::report {

db::TDataSet &TppBDEPipeline::DataSet() const {
    if (DataSource == nullptr || DataSource->DataSet() == nullptr)
        throw core::EDatabaseError(Name + ": pipeline without a dataset");
    db::TDataSet &ds = *DataSource->DataSet();
    if (!ds.Active() && OpenDataSource) ds.Open();
    return ds;
}

void TppBDEPipeline::Open() {
    DataSet();
}

void TppBDEPipeline::First() {
    db::TDataSet &ds = DataSet();
    if (ds.Active()) ds.First();
}

void TppBDEPipeline::Next() {
    db::TDataSet &ds = DataSet();
    if (ds.Active()) ds.Next();
}

bool TppBDEPipeline::Eof() const {
    const db::TDataSet &ds = DataSet();
    return !ds.Active() || ds.Eof();
}

int64_t TppBDEPipeline::RecordIndex() const {
    const db::TDataSet &ds = DataSet();
    if (!ds.Active()) return 0;
    // At the end the dataset stays on its last record: the index is the count.
    return ds.Eof() ? ds.RecNo() : ds.RecNo() - 1;
}

void TppBDEPipeline::GotoRecord(int64_t index) {
    db::TDataSet &ds = DataSet();
    if (!ds.Active()) return;
    if (index < 0) index = 0;
    // A master's scroll makes its detail queries read again (when next read): staying
    // put costs nothing, and a move is one scroll. One past the last record is the
    // end position.
    if (index == RecordIndex()) return;
    ds.SetRecNo(index + 1);
}

db::TField &TppBDEPipeline::Field(db::TDataSet &ds, const std::string &name) const {
    if (foundIn_ != &ds || foundGeneration_ != ds.FieldsGeneration()) {
        found_.clear();
        foundIn_ = &ds;
        foundGeneration_ = ds.FieldsGeneration();
    }
    const auto hit = found_.find(&name);
    if (hit != found_.end() && hit->second.name == name) return *hit->second.field;
    db::TField &field = ds.FieldByName(name);
    if (found_.size() >= 512) found_.clear(); // names that were temporaries: a bound
    found_[&name] = {name, &field};
    return field;
}

core::Variant TppBDEPipeline::FieldValue(const std::string &field) const {
    db::TDataSet &ds = DataSet();
    if (!ds.Active() || ds.IsEmpty()) return core::Variant::Null();
    return Field(ds, field).AsVariant();
}

} // namespace vazod::report
