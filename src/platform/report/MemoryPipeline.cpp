#include "report/MemoryPipeline.h"

#include "core/Exceptions.h"
#include "core/Text.h"

namespace vazod::report {

TppMemoryPipeline::TppMemoryPipeline(std::vector<std::string> fieldNames)
    : fields_(std::move(fieldNames)) {
    for (std::string &f : fields_)
        f = core::UpperCase(f);
}

void TppMemoryPipeline::AddRow(Row row) {
    if (row.size() != fields_.size())
        throw core::Exception("Row has " + std::to_string(row.size()) + " values for " +
                              std::to_string(fields_.size()) + " fields");
    rows_.push_back(std::move(row));
    indexed_ = false;
}

std::string TppMemoryPipeline::LinkKey(const core::Variant &v) {
    return v.IsNullOrEmpty() ? std::string("\0", 1) : "=" + v.AsString();
}

void TppMemoryPipeline::LinkToMaster(TppDataPipeline *master, std::string masterField,
                                     std::string detailField) {
    SetMasterPipeline(master);
    masterField_ = std::move(masterField);
    detailField_ = std::move(detailField);
    indexed_ = false;
}

void TppMemoryPipeline::First() {
    ++firstCalls_;
    visible_.clear();
    filtered_ = MasterPipeline() != nullptr;
    if (filtered_ && !MasterPipeline()->Eof()) {
        if (!indexed_) {
            index_.clear();
            const int link = FieldIndex(detailField_);
            for (size_t i = 0; i < rows_.size(); ++i)
                index_[LinkKey(rows_[i][link])].push_back(i);
            indexed_ = true;
        }
        const core::Variant key = MasterPipeline()->FieldValue(masterField_);
        if (!key.IsNullOrEmpty()) // null matches nothing, as in a query's parameter
            if (auto hit = index_.find(LinkKey(key)); hit != index_.end()) visible_ = hit->second;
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

void TppMemoryPipeline::GotoRecord(int64_t index) {
    position_ = index < 0 ? 0 : index;
}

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
