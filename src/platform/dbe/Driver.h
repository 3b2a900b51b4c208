#pragma once
// A database driver: opens connections by URL, or adopts a native connection that
// its owner keeps, and translates statements with its dialect.

#include <memory>
#include <string>
#include <string_view>

#include "dbe/Api.h"
#include "dbe/Connection.h"

namespace vazod::dbe {

class VAZOD_DBE_API Driver {
  public:
    virtual ~Driver();
    virtual std::string Name() const = 0; // "sqlite"
    virtual bool Accepts(std::string_view url) const = 0;
    virtual std::shared_ptr<Connection> Open(std::string_view url, const std::string &session) = 0;
    virtual std::shared_ptr<Connection> Adopt(void *native, const std::string &session) = 0;
};

} // namespace vazod::dbe
