#pragma once
// The bindings registered for the length of a test, as the library does at load.

#include "services/Bindings.h"

namespace vazod::soap::test {

struct LoadedBindings {
    LoadedBindings() { services::LoadBindings(); }
    ~LoadedBindings() { services::UnloadBindings(); }
    LoadedBindings(const LoadedBindings &) = delete;
    LoadedBindings &operator=(const LoadedBindings &) = delete;
};

} // namespace vazod::soap::test
