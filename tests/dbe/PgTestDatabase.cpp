#include "PgTestDatabase.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "dbe/Engine.h"

namespace vazod::dbe::testing {

namespace {

// Runs one command on the server's own database (CREATE/DROP DATABASE).
void OnServer(const std::string &sql) {
    Engine &engine = Engine::Instance();
    Handle *h = engine.Connect(PgServerUrl());
    try {
        h->connection->ExecuteNative(sql);
    } catch (...) {
        engine.Disconnect(h);
        throw;
    }
    engine.Disconnect(h);
}

} // namespace

std::string PgServerUrl() {
    const char *url = std::getenv("VAZOD_TEST_PG_URL");
    return url ? url : "";
}

std::string WithDatabase(const std::string &url, const std::string &database) {
    const size_t authority = url.find("://");
    if (authority == std::string::npos) return url;
    const size_t slash = url.find('/', authority + 3);
    const size_t query = url.find('?', authority + 3);
    if (slash == std::string::npos || (query != std::string::npos && slash > query)) {
        const size_t at = query == std::string::npos ? url.size() : query;
        return url.substr(0, at) + "/" + database + url.substr(at);
    }
    const size_t end = query == std::string::npos ? url.size() : query;
    return url.substr(0, slash + 1) + database + url.substr(end);
}

std::string WithUser(const std::string &url, const std::string &user) {
    const size_t authority = url.find("://");
    if (authority == std::string::npos) return url;
    const size_t start = authority + 3;
    const size_t end = url.find_first_of("/?", start);
    const size_t at = url.find('@', start);
    const size_t host =
        at != std::string::npos && (end == std::string::npos || at < end) ? at + 1 : start;
    return url.substr(0, start) + user + "@" + url.substr(host);
}

PgTestDatabase::PgTestDatabase() {
    if (PgServerUrl().empty()) throw std::runtime_error(kNoPgServer);
    static std::atomic<int> counter{0};
    std::random_device random;
    name_ = "vazod_t_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + "_" +
            std::to_string(random() % 100000);
    OnServer("CREATE DATABASE " + name_);
    url_ = WithDatabase(PgServerUrl(), name_);
}

PgTestDatabase::~PgTestDatabase() {
    try {
        OnServer("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        // The database held the roles' rights; nothing else refers to them now.
        for (const std::string &role : roles_)
            OnServer("DROP ROLE IF EXISTS " + role);
    } catch (...) {
        // The server went away: nothing left to drop.
    }
}

std::string PgTestDatabase::AddLoginRole() {
    const std::string role = name_ + "_r" + std::to_string(roles_.size() + 1);
    OnServer("CREATE ROLE " + role + " LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT");
    roles_.push_back(role);
    return role;
}

} // namespace vazod::dbe::testing
