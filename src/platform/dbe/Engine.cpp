#include "dbe/Engine.h"

#include <algorithm>

#include "dbe/Error.h"
#include "dbe/Profile.h"
#include "dbe/postgresql/PgDriver.h"
#include "dbe/sqlite/SqliteDriver.h"

namespace vazod::dbe {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        return up(x) == up(y);
    });
}

} // namespace

Driver::~Driver() = default;

Engine &Engine::Instance() {
    // Never destroyed: the host and plug-ins may still hold handles while static
    // objects of the process are torn down, in any order.
    static Engine *engine = new Engine;
    return *engine;
}

Engine::Engine() {
    drivers_.push_back(std::make_unique<sqlite::SqliteDriver>());
    drivers_.push_back(std::make_unique<postgresql::PgDriver>());
    sessions_.emplace_back(kDefaultSession);
}

void Engine::RegisterDriver(std::unique_ptr<Driver> driver) {
    std::lock_guard lock(mutex_);
    drivers_.push_back(std::move(driver));
}

Driver &Engine::DriverFor(std::string_view url) const {
    std::lock_guard lock(mutex_);
    for (const auto &d : drivers_)
        if (d->Accepts(url)) return *d;
    const std::string scheme(url.substr(0, url.find(':')));
    throw Error("No database driver for the URL scheme '" + scheme + "'");
}

Driver &Engine::DriverNamed(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (const auto &d : drivers_)
        if (SameName(d->Name(), name)) return *d;
    throw Error("Unknown database driver '" + std::string(name) + "'");
}

std::string Engine::SessionName(std::string_view session) {
    std::lock_guard lock(mutex_);
    for (const std::string &s : sessions_)
        if (SameName(s, session)) return s;
    sessions_.emplace_back(session);
    return sessions_.back();
}

Handle *Engine::Track(std::shared_ptr<Connection> connection) {
    auto *handle = new Handle{std::move(connection), {}};
    std::lock_guard lock(mutex_);
    live_.insert(handle);
    return handle;
}

Handle *Engine::Connect(std::string_view url, std::string_view session) {
    LoadStandInProfileWhenNone();
    const std::string name = SessionName(session.empty() ? kDefaultSession : session);
    return Track(DriverFor(url).Open(url, name));
}

Handle *Engine::Adopt(std::string_view driver, void *native, std::string_view session) {
    if (!native) throw Error("Invalid database handle");
    LoadStandInProfileWhenNone();
    const std::string name = SessionName(session.empty() ? kDefaultSession : session);
    return Track(DriverNamed(driver).Adopt(native, name));
}

void Engine::Disconnect(Handle *handle) {
    if (!handle) return;
    {
        std::lock_guard lock(mutex_);
        if (live_.erase(handle) == 0) return; // not ours, or already gone
    }
    if (handle->connection) handle->connection->Close();
    delete handle;
}

bool Engine::IsLive(const Handle *handle) const {
    std::lock_guard lock(mutex_);
    return live_.count(handle) != 0;
}

std::shared_ptr<Connection> Engine::Resolve(Handle *handle, std::string_view session) const {
    if (!IsLive(handle) || !handle->connection || !handle->connection->IsOpen())
        throw Error("Invalid database handle");
    if (!SameName(handle->connection->SessionName(), session.empty() ? kDefaultSession : session))
        throw Error(kForeignHandleMessage);
    return handle->connection;
}

std::vector<std::string> Engine::Sessions() const {
    std::lock_guard lock(mutex_);
    return sessions_;
}

} // namespace vazod::dbe
