#include "dbe/sqlite/SqliteText.h"

#include "dbe/sqlite/SqliteErrors.h"
#include "dbe/sqlite/SqliteStatement.h"

namespace vazod::dbe::sqlite {

std::string QuotedIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::vector<std::string> ColumnTexts(sqlite3 *db, const std::string &sql, int column) {
    std::vector<std::string> out;
    Statement stmt(db, sql);
    int rc;
    while ((rc = stmt.Step()) == SQLITE_ROW) {
        const unsigned char *text = sqlite3_column_text(stmt.get(), column);
        out.emplace_back(text ? reinterpret_cast<const char *>(text) : "");
    }
    if (rc != SQLITE_DONE) throw LastError(db);
    return out;
}

} // namespace vazod::dbe::sqlite
