#pragma once
// A PostgreSQL database of a test's own on the server that scripts/start-services
// started (its URL in VAZOD_TEST_PG_URL; scripts/test exports it): created empty,
// dropped with everything in it when the object goes.

#include <string>
#include <vector>

namespace vazod::dbe::testing {

// The server's URL, or "" when none is set.
std::string PgServerUrl();
// The message a test prints when it skips for want of a server.
inline constexpr const char *kNoPgServer =
    "PostgreSQL not reachable: VAZOD_TEST_PG_URL is not set (scripts/start-services starts a "
    "server and prints its URL; scripts/test exports it)";

// The URL with its database name replaced.
std::string WithDatabase(const std::string &url, const std::string &database);
// The URL with its user replaced (added when it names none).
std::string WithUser(const std::string &url, const std::string &user);

class PgTestDatabase {
  public:
    // Raises std::runtime_error when there is no server or it refuses.
    PgTestDatabase();
    ~PgTestDatabase();
    PgTestDatabase(const PgTestDatabase &) = delete;
    PgTestDatabase &operator=(const PgTestDatabase &) = delete;

    const std::string &Url() const { return url_; }
    const std::string &Name() const { return name_; }

    // A role of the test's own that may log in and nothing else (no superuser, owns
    // nothing, no rights granted); dropped after the database. Returns its name.
    std::string AddLoginRole();

  private:
    std::string name_, url_;
    std::vector<std::string> roles_;
};

} // namespace vazod::dbe::testing
