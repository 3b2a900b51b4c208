#pragma once
// Reading a raw database error message: the driver's preamble, the Oracle error
// code, the constraint it names and the text of an application error.

#include <string>
#include <string_view>

namespace vazod::hostdb {

// The message without the lines the driver puts before the database's own text
// ("General SQL error."), trimmed.
std::string StripDriverPrefix(std::string_view raw);

// The first "ORA-nnnnn" of the message, or empty.
std::string OracleErrorCode(std::string_view message);

// The "SCHEMA.NAME" between parentheses after the error code, upper case, or empty.
std::string ConstraintName(std::string_view message);

// For an application error (ORA-20000 to ORA-20999): the text after its code, up to
// the next "ORA-" line (the call stack), trimmed. Empty for any other message.
std::string ApplicationErrorText(std::string_view message);

} // namespace vazod::hostdb
