#include "report/MemoryPipeline.h"

#include "core/Exceptions.h"
#include "core/Text.h"

namespace vazod::report {

TppMemoryPipeline::TppMemoryPipeline(std::vector<std::string> fieldNames)
    : fields_(std::move(fieldNames)) {
    for (std::string &f : fields_) f = core::UpperCase(f);
}

void TppMemoryPipeline::AddRow(Row row) {
    if (row.size() != fields_.size())
        throw core::Exception("Row has " + std::to_string(row.size()) + " values for " +
                              std::to_string(fields_.size()) + " fields");
    rows_.push_back(std::move(row));
}

void TppMemoryPipeline::LinkToMaster(TppDataPipeline *master, std::string masterField,
                                     std::string detailField) {
    SetMasterPipeline(master);
    masterField_ = std::move(masterField);
    detailField_ = std::move(detailField);
}

void TppMemoryPipeline::First() {
    ++firstCalls_;
    visible_.clear();
    filtered_ = MasterPipeline() != nullptr;
    if (filtered_) {
        const bool masterAtRecord = !MasterPipeline()->Eof();
        const core::Variant key =
            masterAtRecord ? MasterPipeline()->FieldValue(masterField_) : core::Variant::Null();
        const int link = FieldIndex(detailField_);
        for (size_t i = 0; masterAtRecord && i < rows_.size(); ++i)
            if (rows_[i][link] == key) visible_.push_back(i);
    }
    position_ = 0;
}

void TppMemoryPipeline::Next() {
    if (!Eof()) ++position_;
}

bool TppMemoryPipeline::Eof() const {
    const size_t count = filtered_ ? visible_.size() : rows_.size();
    return position_ >= static_cast<int64_t>(count);
}

void TppMemoryPipeline::GotoRecord(int64_t index) { position_ = index < 0 ? 0 : index; }

int TppMemoryPipeline::FieldIndex(const std::string &field) const {
    const std::string upper = core::UpperCase(field);
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i] == upper) return static_cast<int>(i);
    throw core::EDatabaseError("Field '" + field + "' not found");
}

core::Variant TppMemoryPipeline::FieldValue(const std::string &field) const {
    const int column = FieldIndex(field);
    if (Eof()) return core::Variant::Null();
    const size_t row = filtered_ ? visible_[position_] : static_cast<size_t>(position_);
    return rows_[row][column];
}

} // namespace vazod::report
