#pragma once
// Fields of a dataset found by name once, then by position: code that reads the same
// columns of every record (checks, handlers) skips hashing their names each time.
// The fields are found again when the dataset's fields are made anew (another text)
// or another dataset is given.

#include <cstdint>
#include <string>
#include <vector>

namespace vazod::db {

class TDataSet;
class TField;

class FieldLookup {
  public:
    explicit FieldLookup(std::vector<std::string> names);

    // The fields of `dataSet` named by the names, in their order; nullptr for a name
    // the dataset has no field for.
    const std::vector<const TField *> &Fields(const TDataSet &dataSet);
    const std::string &Name(size_t i) const { return names_[i]; }
    size_t Count() const { return names_.size(); }

  private:
    std::vector<std::string> names_;
    std::vector<const TField *> fields_;
    const TDataSet *dataSet_ = nullptr;
    uint64_t generation_ = 0;
};

} // namespace vazod::db
