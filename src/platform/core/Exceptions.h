#pragma once
// The exception family every layer raises. Messages are the system's own texts
// (Portuguese for the system, the platform's wording for platform errors).

#include <stdexcept>
#include <string>

namespace vazod::core {

class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string &message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Ends an action without a message: the application's handler never shows it.
class EAbort : public Exception {
  public:
    EAbort() : Exception("Operation aborted") {}
};

// Text that cannot be read as a number or a date.
class EConvertError : public Exception {
  public:
    using Exception::Exception;
};

// An error reported by the database, with the driver's native code when there is one
// and its SQLSTATE class (ISO SQL's five characters: "42P01" a missing table, "42501"
// no privilege, "25006" a read-only database, "08006" the connection lost; "" when
// the driver tells none).
class EDatabaseError : public Exception {
  public:
    explicit EDatabaseError(const std::string &message, int nativeCode = 0,
                            std::string sqlState = {})
        : Exception(message), nativeCode_(nativeCode), sqlState_(std::move(sqlState)) {}
    int NativeCode() const { return nativeCode_; }
    const std::string &SqlState() const { return sqlState_; }
    // Where it failed, for support: the query and the start of its statement ("" when
    // none said). The message stays the database's own, which its texts are found by.
    const std::string &Context() const { return context_; }
    EDatabaseError WithContext(std::string context) const {
        EDatabaseError e = *this;
        e.context_ = std::move(context);
        return e;
    }

  private:
    int nativeCode_;
    std::string sqlState_;
    std::string context_;
};

// Raises the silent abort.
[[noreturn]] void Abort();

} // namespace vazod::core
