#pragma once
// The error every engine call raises: the database's own message (SQLite's text,
// which names the missing table or routine), or the engine's for handles, URLs and
// statements it cannot translate.
//
// SQLSTATEs the callers tell apart (dbe::sqlstate).

#include <stdexcept>
#include <string>

#include "dbe/Api.h"

namespace vazod::dbe {

class VAZOD_DBE_API Error : public std::runtime_error {
  public:
    explicit Error(const std::string &message, int nativeCode = 0, std::string sqlState = {});
    ~Error() override; // key function: the type info lives in libvazod_dbe only
    int NativeCode() const { return nativeCode_; }
    // The SQLSTATE of the failure: the server's own on PostgreSQL, SQLite's result codes
    // mapped to the same classes (SqliteErrors.h); "" for the engine's own errors.
    const std::string &SqlState() const { return sqlState_; }

  private:
    int nativeCode_;
    std::string sqlState_;
};

namespace sqlstate {
inline constexpr const char *kUndefinedTable = "42P01";
inline constexpr const char *kInsufficientPrivilege = "42501";
inline constexpr const char *kReadOnly = "25006";
inline constexpr const char *kLockNotAvailable = "55P03";
inline constexpr const char *kQueryCanceled = "57014";
inline constexpr const char *kConnectionFailure = "08006";

// The connection is gone: a connection exception (class 08), or the server ended the
// session (57P01 an administrator, 57P02 a crash, 57P03 not accepting connections).
inline bool IsConnectionLost(const std::string &state) {
    return state.starts_with("08") || state == "57P01" || state == "57P02" || state == "57P03";
}
} // namespace sqlstate

} // namespace vazod::dbe
