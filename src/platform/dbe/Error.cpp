#include "dbe/Error.h"

namespace vazod::dbe {

Error::Error(const std::string &message, int nativeCode)
    : std::runtime_error(message), nativeCode_(nativeCode) {}

Error::~Error() = default;

} // namespace vazod::dbe
