#pragma once
// The refusal of an EFD file that breaks the format: the line and the field it
// names, in the system's words. The book is never printed from such a file.

#include <string>

#include "core/Exceptions.h"

namespace vazod::fiscal::efd {

class EEfdInvalid : public core::Exception {
  public:
    // line 0: the file as a whole; field empty: the line as a whole.
    EEfdInvalid(long line, std::string field, const std::string &message);
    long Line() const { return line_; }
    const std::string &Field() const { return field_; }
    // The message without "Linha N, campo X: ".
    const std::string &Detail() const { return detail_; }

  private:
    long line_;
    std::string field_, detail_;
};

} // namespace vazod::fiscal::efd
