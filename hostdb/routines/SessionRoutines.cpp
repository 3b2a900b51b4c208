// Session settings: NLS parameters (VAZOD.SET_NLS_PARAMETERS), conversion of text
// to numbers and dates, and roles enabled by password (SET ROLE ... IDENTIFIED BY).

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "core/DateTime.h"
#include "core/Text.h"
#include "routines/RolePassword.h"
#include "routines/RoutineGroups.h"
#include "routines/RoutineRegistrar.h"
#include "routines/SqliteSupport.h"

namespace vazod::hostdb {

namespace {

// The session settings the host system works with: Brazilian dates and numbers. The
// engine keeps its own copy for the conversions it does (TO_CHAR, concatenation...),
// which ora_nls_set updates when the engine's functions are on the connection.
void SetNlsParameters(sqlite3_context *context, int, sqlite3_value **) {
    ConnectionState &state = StateOf(context);
    // Replaces the whole map, so a setting outside the Brazilian defaults is dropped.
    state.nls = BrazilianNls();
    sqlite3 *db = sqlite3_context_db_handle(context);
    for (const char *name : {"NLS_NUMERIC_CHARACTERS", "NLS_DATE_FORMAT"}) {
        Statement sync(db, "SELECT ora_nls_set(?1, ?2)");
        if (!sync.ok()) {
            // Without ora_nls_set there is no engine copy to update, so the loop ends and the call
            // still succeeds with the state already reset. Other errors are reported.
            if (sync.ErrorMessage().find("no such function") != std::string::npos) break;
            return ResultError(context, sync.ErrorMessage());
        }
        sqlite3_bind_text(sync.get(), 1, name, -1, SQLITE_STATIC);
        sqlite3_bind_text(sync.get(), 2, state.nls[name].c_str(), -1, SQLITE_TRANSIENT);
        if (sync.Step() != SQLITE_ROW) return ResultError(context, sync.ErrorMessage());
    }
    sqlite3_result_null(context);
}

void GetNlsParameter(sqlite3_context *context, int, sqlite3_value **argv) {
    auto name = TextArg(argv[0]);
    if (!name) return sqlite3_result_null(context);
    const auto &nls = StateOf(context).nls;
    // The keys are upper case, so " nls_date_format " finds NLS_DATE_FORMAT. An unknown name gives
    // NULL, not an error.
    auto found = nls.find(core::UpperCase(core::Trim(*name)));
    if (found == nls.end()) return sqlite3_result_null(context);
    ResultText(context, found->second);
}

// Text into a number the way Oracle converts it implicitly: the session's decimal
// character, no group separators. Numbers and NULL pass unchanged.
void ToNumberNls(sqlite3_context *context, int, sqlite3_value **argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_value(context, argv[0]);
    std::string text = core::Trim(*TextArg(argv[0]));
    // Blank text must leave here: strtoll would stop at once at the terminator without an error
    // and turn it into 0.
    if (text.empty()) return sqlite3_result_null(context);
    const std::string &characters = StateOf(context).nls["NLS_NUMERIC_CHARACTERS"];
    char decimal = characters.empty() ? '.' : characters[0];
    bool fraction = false;
    // Rewrites the session's decimal character to the '.' that strtod is given. With ",." the text
    // "1234,56" becomes "1234.56", while "1.234,56" is refused at its '.', which is not the
    // decimal character there.
    for (char &c : text) {
        if (c == decimal) {
            c = '.';
            fraction = true;
        } else if (c == '.') {
            return ResultError(context, "ORA-01722: invalid number");
        }
    }
    char *end = nullptr;
    errno = 0;
    // Whole numbers take the integer path because a double cannot hold every 64-bit value exactly.
    // An exponent goes to strtod, so "1e3" comes back as the floating value 1000.
    if (!fraction && text.find_first_of("eE") == std::string::npos) {
        long long whole = std::strtoll(text.c_str(), &end, 10);
        if (*end == '\0' && errno == 0) return sqlite3_result_int64(context, whole);
    }
    double value = std::strtod(text.c_str(), &end);
    // Leftover characters make the text invalid: "1,2,3" has become "1.2.3", and strtod stops at
    // the second point.
    if (end == text.c_str() || *end != '\0' || errno != 0) {
        return ResultError(context, "ORA-01722: invalid number");
    }
    sqlite3_result_double(context, value);
}

// Reads one to `maxDigits` digits at text[pos].
bool ReadNumber(const std::string &text, std::size_t &pos, std::size_t maxDigits, int &out) {
    // Stops after maxDigits and leaves the rest for the caller: with a limit of 2, "123" gives 12
    // and pos rests on the "3". Without a digit it returns false and pos stays put.
    std::size_t start = pos;
    out = 0;
    while (pos < text.size() && pos - start < maxDigits &&
           std::isdigit(static_cast<unsigned char>(text[pos]))) {
        out = out * 10 + (text[pos++] - '0');
    }
    return pos > start;
}

// 'dd/mm/yyyy' with an optional ' hh:nn[:ss]', the form in which the library's dates
// travel as text, into a DATE (days since 30/12/1899).
bool ParseDateText(const std::string &text, core::TDateTime &out) {
    std::size_t pos = 0;
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    // A mismatch also moves pos forward, so parsing cannot resume after a failed expect; the
    // callers return false at once.
    auto expect = [&](char c) { return pos < text.size() && text[pos++] == c; };
    // Day and month may have one digit, but the year needs four: the distance from the last slash
    // to pos must be 5. In "01/02/2024" it is 10 - 5 = 5; in "01/02/24" it is 8 - 5 = 3, so the
    // text is refused.
    if (!ReadNumber(text, pos, 2, day) || !expect('/') || !ReadNumber(text, pos, 2, month) ||
        !expect('/') || !ReadNumber(text, pos, 4, year) || pos - text.rfind('/', pos) != 5) {
        return false;
    }
    // Anything after the year must be a time with at least hours and minutes, so "01/02/2024 10"
    // fails. Without a time the fields stay 0, which means midnight.
    if (pos < text.size()) {
        if (!expect(' ') || !ReadNumber(text, pos, 2, hour) || !expect(':') ||
            !ReadNumber(text, pos, 2, minute)) {
            return false;
        }
        if (pos < text.size() && (!expect(':') || !ReadNumber(text, pos, 2, second))) return false;
        // ReadNumber yields no negative values, so upper limits are enough.
        if (pos != text.size() || hour > 23 || minute > 59 || second > 59) return false;
    }
    if (!core::IsValidDate(year, month, day)) return false;
    out = core::ComposeDateTime(core::EncodeDate(year, month, day),
                                core::EncodeTime(hour, minute, second, 0));
    return true;
}

// Text into a DATE as Oracle converts it under the session's date format; numbers
// (dates already) and NULL pass unchanged.
void ToDateNls(sqlite3_context *context, int, sqlite3_value **argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_value(context, argv[0]);
    std::string text = core::Trim(*TextArg(argv[0]));
    if (text.empty()) return sqlite3_result_null(context);
    core::TDateTime date = 0;
    if (!ParseDateText(text, date)) {
        return ResultError(
            context, "ORA-01858: a non-numeric character was found where a numeric was expected");
    }
    sqlite3_result_double(context, date);
}

// Looks up the role's salt, hash and iteration count, checks the password against them and, only
// on a match, adds the role to those already enabled on this connection. A failed call leaves the
// enabled roles as they were.
void SetRole(sqlite3_context *context, int, sqlite3_value **argv) {
    std::string role = core::UpperCase(core::Trim(TextArg(argv[0]).value_or("")));
    std::string password = TextArg(argv[1]).value_or("");
    Statement query(sqlite3_context_db_handle(context),
                    "SELECT senha_sal, senha_hash, iteracoes FROM vazod.papel "
                    "WHERE nome_papel = ?1");
    sqlite3_bind_text(query.get(), 1, role.c_str(), -1, SQLITE_TRANSIENT);
    int rc = query.Step();
    if (rc == SQLITE_DONE) {
        return ResultError(context, "ORA-01924: role '" + role + "' not granted or does not exist");
    }
    if (rc != SQLITE_ROW) return ResultError(context, query.ErrorMessage());
    // NULL columns end in a refusal, not a match: a NULL hash becomes "", which decodes to no
    // bytes and fails the length test, and NULL iterations read as 0, which is rejected too.
    RolePasswordHash stored{TextArg(sqlite3_column_value(query.get(), 0)).value_or(""),
                            TextArg(sqlite3_column_value(query.get(), 1)).value_or(""),
                            sqlite3_column_int(query.get(), 2)};
    if (!VerifyRolePassword(password, stored)) {
        return ResultError(context,
                           "ORA-01979: missing or invalid password for role '" + role + "'");
    }
    StateOf(context).papeis.insert(role);
    sqlite3_result_null(context);
}

void PapelHabilitado(sqlite3_context *context, int, sqlite3_value **argv) {
    // Must normalize the name exactly as SetRole does, or an enabled role would not be found.
    std::string role = core::UpperCase(core::Trim(TextArg(argv[0]).value_or("")));
    sqlite3_result_int(context, StateOf(context).papeis.count(role) ? 1 : 0);
}

} // namespace

void RegisterSessionRoutines(RoutineRegistrar &registrar) {
    registrar.Add("vazod__set_nls_parameters", 0, SetNlsParameters, kChangesSession);
    registrar.Add("vazod__get_nls_parameter", 1, GetNlsParameter, kReadsSession);
    // The triggers on the private tables call both conversions, so neither may carry
    // kChangesSession, which bars use from triggers. This one depends on NLS_NUMERIC_CHARACTERS
    // and so is not pure; the date conversion parses a fixed layout without reading the session.
    registrar.Add("vazod__to_number_nls", 1, ToNumberNls, kReadsSession);
    registrar.Add("vazod__to_date_nls", 1, ToDateNls, kPure);
    registrar.Add("vazod__set_role", 2, SetRole, kChangesSession);
    registrar.Add("vazod__papel_habilitado", 1, PapelHabilitado, kReadsSession);
}

} // namespace vazod::hostdb
