#pragma once
// Calls `fn` on each item of a list of pointers as the list is now, so that `fn` may
// add or remove items: the list copied, on the stack when short (a dataset tells its
// one or two sources on every move).

#include <algorithm>
#include <array>
#include <vector>

namespace vazod::db {

template <typename T, typename Fn> void EachOf(const std::vector<T *> &items, Fn fn) {
    constexpr size_t kShort = 8;
    if (items.size() <= kShort) {
        std::array<T *, kShort> now;
        const size_t n = items.size();
        std::copy(items.begin(), items.end(), now.begin());
        for (size_t i = 0; i < n; ++i)
            fn(now[i]);
        return;
    }
    const std::vector<T *> now(items);
    for (T *item : now)
        fn(item);
}

} // namespace vazod::db
