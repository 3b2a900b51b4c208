#pragma once
// Engine errors reach the components' callers as core::EDatabaseError with the
// database's own message and native code.

#include <utility>

#include "core/Exceptions.h"
#include "dbe/Error.h"

namespace vazod::db {

template <typename Fn> decltype(auto) EngineCall(Fn &&fn) {
    try {
        return std::forward<Fn>(fn)();
    } catch (const dbe::Error &e) {
        throw core::EDatabaseError(e.what(), e.NativeCode(), e.SqlState());
    }
}

} // namespace vazod::db
