#include "dbe/Error.h"

namespace vazod::dbe {

Error::Error(const std::string &message, int nativeCode, std::string sqlState)
    : std::runtime_error(message), nativeCode_(nativeCode), sqlState_(std::move(sqlState)) {}

Error::~Error() = default;

} // namespace vazod::dbe
