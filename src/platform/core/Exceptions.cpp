/*
 * Abort ends an action by throwing EAbort, which handlers for Exception also catch.
 */
#include "core/Exceptions.h"

namespace vazod::core {

void Abort() {
    throw EAbort();
}

} // namespace vazod::core
