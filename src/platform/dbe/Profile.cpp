#include "dbe/Profile.h"

#include <mutex>

#include "dbe/Error.h"

namespace vazod::dbe {

namespace {

std::mutex &ProfileMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const ConnectionProfile> &Slot() {
    static auto *profile =
        new std::shared_ptr<const ConnectionProfile>(std::make_shared<ConnectionProfile>());
    return *profile;
}

} // namespace

void SetConnectionProfile(ConnectionProfile profile) {
    auto next = std::make_shared<const ConnectionProfile>(std::move(profile));
    std::lock_guard lock(ProfileMutex());
    Slot() = std::move(next);
}

std::shared_ptr<const ConnectionProfile> CurrentProfile() {
    std::lock_guard lock(ProfileMutex());
    return Slot();
}

namespace {

template <typename Hook> void RunHook(const Hook &hook) {
    try {
        hook();
    } catch (const Error &) {
        throw;
    } catch (const std::exception &e) {
        throw Error(std::string("Connection set-up failed: ") + e.what());
    }
}

} // namespace

void RunProfileSetUp(Connection &connection) {
    const auto profile = CurrentProfile();
    if (profile->prepare) RunHook([&] { profile->prepare(connection); });
}

void RunProfileShare(Connection &from, Connection &to) {
    const auto profile = CurrentProfile();
    if (profile->share) RunHook([&] { profile->share(from, to); });
}

} // namespace vazod::dbe
