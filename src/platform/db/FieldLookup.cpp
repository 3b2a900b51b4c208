/*
 * Resolves a fixed list of names to field pointers and keeps them while both the dataset's address
 * and its fields generation stay the same.
 */
#include "db/FieldLookup.h"

#include "db/TDataSet.h"

namespace vazod::db {

FieldLookup::FieldLookup(std::vector<std::string> names) : names_(std::move(names)) {}

const std::vector<const TField *> &FieldLookup::Fields(const TDataSet &dataSet) {
    if (dataSet_ != &dataSet || generation_ != dataSet.FieldsGeneration()) {
        fields_.clear();
        for (const std::string &name : names_)
            fields_.push_back(dataSet.FindField(name));
        dataSet_ = &dataSet;
        generation_ = dataSet.FieldsGeneration();
    }
    return fields_;
}

} // namespace vazod::db
