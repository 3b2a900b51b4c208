// Error texts: pkg_erro.mensagem_erro gives the user text of a raw error (the
// registered text of its ORA code, else the library's own error texts, else the
// application error's text, else the message itself), and raise_application_error raises an
// application error the way PL/SQL does.

#include <string>

#include "routines/ErrorText.h"
#include "routines/LibraryErrorTexts.h"
#include "routines/RoutineGroups.h"
#include "routines/RoutineRegistrar.h"
#include "routines/SqliteSupport.h"

namespace vazod::hostdb {

namespace {

// The user text registered for the code: the entry of the named constraint first,
// then the entry for the code alone.
std::optional<std::string> RegisteredMessage(sqlite3 *db, const std::string &code,
                                             const std::string &constraint, std::string &error) {
    Statement query(db, "SELECT mensagem FROM vazod.mensagem_erro "
                        "WHERE codigo_erro = ?1 AND (restricao IS NULL OR upper(restricao) = ?2) "
                        "ORDER BY restricao IS NULL, id_mensagem LIMIT 1");
    sqlite3_bind_text(query.get(), 1, code.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(query.get(), 2, constraint.c_str(), -1, SQLITE_TRANSIENT);
    int rc = query.Step();
    if (rc == SQLITE_ROW) return TextArg(sqlite3_column_value(query.get(), 0));
    if (rc != SQLITE_DONE) error = query.ErrorMessage();
    return std::nullopt;
}

void MensagemErro(sqlite3_context *context, int, sqlite3_value **argv) {
    auto raw = TextArg(argv[0]);
    if (!raw) return sqlite3_result_null(context);
    std::string message = StripDriverPrefix(*raw);
    std::string code = OracleErrorCode(message);
    if (!code.empty()) {
        std::string error;
        auto registered = RegisteredMessage(sqlite3_context_db_handle(context), code,
                                            ConstraintName(message), error);
        if (!error.empty()) return ResultError(context, error);
        if (registered) return ResultText(context, *registered);
    }
    if (auto own = LibraryErrorUserText(message)) return ResultText(context, *own);
    std::string application = ApplicationErrorText(message);
    if (!application.empty()) return ResultText(context, application);
    ResultText(context, message);
}

void RaiseApplicationError(sqlite3_context *context, int, sqlite3_value **argv) {
    long long number = sqlite3_value_int64(argv[0]);
    if (number > -20000 || number < -20999) {
        return ResultError(context,
                           "ORA-21000: error number argument to raise_application_error of " +
                               std::to_string(number) + " is out of range");
    }
    ResultError(context, "ORA" + std::to_string(number) + ": " + TextArg(argv[1]).value_or(""));
}

} // namespace

void RegisterErrorRoutines(RoutineRegistrar &registrar) {
    registrar.Add("vazod__pkg_erro__mensagem_erro", 1, MensagemErro, kReadsSession);
    registrar.Add("raise_application_error", 2, RaiseApplicationError, kChangesSession);
}

} // namespace vazod::hostdb
