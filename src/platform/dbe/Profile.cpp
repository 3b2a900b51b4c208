#include "dbe/Profile.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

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

void LoadStandInProfileWhenNone() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (!CurrentProfile()->schemas.empty()) return; // registered by the host's image
        // The engine's own folder, when it is the shared library (a test image that
        // links its objects statically registers what it needs itself).
        Dl_info self{};
        if (dladdr(reinterpret_cast<void *>(&CurrentProfile), &self) == 0 || !self.dli_fname)
            return;
        const std::string engine = self.dli_fname;
        const size_t slash = engine.rfind('/');
        if (engine.find("libvazod_dbe.so", slash == std::string::npos ? 0 : slash) ==
            std::string::npos)
            return;
        const std::string folder = slash == std::string::npos ? "." : engine.substr(0, slash);
        // Loading it registers its profile; a host without it works on plain databases.
        dlopen((folder + "/libvazod_standin.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
    });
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
