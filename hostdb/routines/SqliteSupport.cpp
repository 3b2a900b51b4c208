/*
 * Moves text between SQLite values and C++ strings for the SQL functions, keeping NULL apart from
 * text on input.
 */
#include "routines/SqliteSupport.h"

namespace vazod::hostdb {

std::optional<std::string> TextArg(sqlite3_value *value) {
    if (sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
    // The text call must come before sqlite3_value_bytes: it may convert the value, and the byte
    // count has to be that of the converted text.
    const unsigned char *text = sqlite3_value_text(value);
    return std::string(reinterpret_cast<const char *>(text), sqlite3_value_bytes(value));
}

void ResultText(sqlite3_context *context, std::string_view text) {
    if (text.empty()) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void ResultError(sqlite3_context *context, const std::string &message) {
    sqlite3_result_error(context, message.c_str(), static_cast<int>(message.size()));
}

} // namespace vazod::hostdb
