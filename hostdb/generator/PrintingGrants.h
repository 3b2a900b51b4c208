#pragma once
// The rights a PostgreSQL role needs to print the book on a stand-in, and nothing
// more (schema/postgresql/grants.sql lists them): given to a role the server already
// has, by a role that may grant them (the stand-in's owner).
//
//   GrantPrinting("postgresql://admin@host/vazod", "escritorio");

#include <string>

#include "core/Exceptions.h"

namespace vazod::hostdb {

// The role to grant to does not exist, or the URL is not a PostgreSQL one.
class EGrantRefused : public core::Exception {
  public:
    using core::Exception::Exception;
};

// Grants in one transaction; raises EGrantRefused, or core::Exception with the
// server's message when a grant fails (nothing is granted then).
void GrantPrinting(const std::string &url, const std::string &role);

} // namespace vazod::hostdb
