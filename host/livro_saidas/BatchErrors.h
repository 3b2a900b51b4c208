#pragma once
// How the batch command's failures reach its exit status: parameters refused after a
// look at the database (status 2), a failure while printing in the database's words
// (status 1).

#include <string>

namespace vazod::saidas::batch {

struct Invalid {
    std::string message;
};

struct Failed {
    std::string message;
};

} // namespace vazod::saidas::batch
