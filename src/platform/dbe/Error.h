#pragma once
// The error every engine call raises: the database's own message (SQLite's text,
// which names the missing table or routine), or the engine's for handles, URLs and
// statements it cannot translate.

#include <stdexcept>
#include <string>

#include "dbe/Api.h"

namespace vazod::dbe {

class VAZOD_DBE_API Error : public std::runtime_error {
  public:
    explicit Error(const std::string &message, int nativeCode = 0);
    ~Error() override; // key function: the type info lives in libvazod_dbe only
    int NativeCode() const { return nativeCode_; }

  private:
    int nativeCode_;
};

} // namespace vazod::dbe
