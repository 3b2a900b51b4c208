// The session's user and company: who the connection is (the companies it may
// see) and the company set by RIV_AVOZE.SET_EMPRESA.

#include <cmath>

#include "routines/RoutineGroups.h"
#include "routines/RoutineRegistrar.h"
#include "routines/SqliteSupport.h"

namespace vazod::hostdb {

namespace {

// The user set on the connection, or else the default user of vazod.usuario.
std::optional<std::string> SessionUser(sqlite3_context *context, std::string &error) {
    ConnectionState &state = StateOf(context);
    if (state.usuario) return state.usuario;
    Statement query(sqlite3_context_db_handle(context),
                    "SELECT nome_usuario FROM vazod.usuario WHERE padrao = 1 "
                    "ORDER BY nome_usuario LIMIT 1");
    int rc = query.Step();
    if (rc == SQLITE_ROW) return TextArg(sqlite3_column_value(query.get(), 0));
    if (rc != SQLITE_DONE) error = query.ErrorMessage();
    return std::nullopt;
}

void Usuario(sqlite3_context *context, int, sqlite3_value **) {
    std::string error;
    auto user = SessionUser(context, error);
    if (!error.empty()) return ResultError(context, error);
    if (!user) return sqlite3_result_null(context);
    ResultText(context, *user);
}

void SetUsuario(sqlite3_context *context, int, sqlite3_value **argv) {
    ConnectionState &state = StateOf(context);
    auto name = TextArg(argv[0]);
    if (!name) {
        state.usuario.reset();
        return sqlite3_result_null(context);
    }
    Statement query(sqlite3_context_db_handle(context),
                    "SELECT 1 FROM vazod.usuario WHERE nome_usuario = ?1");
    sqlite3_bind_text(query.get(), 1, name->c_str(), -1, SQLITE_TRANSIENT);
    int rc = query.Step();
    if (rc == SQLITE_DONE)
        return ResultError(context, "ORA-20002: Usuário " + *name + " não cadastrado.");
    if (rc != SQLITE_ROW) return ResultError(context, query.ErrorMessage());
    state.usuario = *name;
    sqlite3_result_null(context);
}

void PermissaoEmpresa(sqlite3_context *context, int, sqlite3_value **argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_int(context, 0);
    std::string error;
    auto user = SessionUser(context, error);
    if (!error.empty()) return ResultError(context, error);
    if (!user) return sqlite3_result_int(context, 0);
    Statement query(sqlite3_context_db_handle(context),
                    "SELECT 1 FROM vazod.usuario_empresa "
                    "WHERE nome_usuario = ?1 AND codigo_empresa = ?2");
    sqlite3_bind_text(query.get(), 1, user->c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_value(query.get(), 2, argv[0]);
    int rc = query.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return ResultError(context, query.ErrorMessage());
    sqlite3_result_int(context, rc == SQLITE_ROW ? 1 : 0);
}

// A company code as a message shows it: 7.0 reads 7.
std::string CodeText(sqlite3_value *value) {
    if (sqlite3_value_type(value) == SQLITE_FLOAT) {
        double code = sqlite3_value_double(value);
        if (std::trunc(code) == code && std::fabs(code) < 1e15) {
            return std::to_string(static_cast<long long>(code));
        }
    }
    return TextArg(value).value_or("");
}

void GetEmpresa(sqlite3_context *context, int, sqlite3_value **) {
    ConnectionState &state = StateOf(context);
    if (!state.empresa) return sqlite3_result_null(context);
    sqlite3_result_int64(context, *state.empresa);
}

// SET_EMPRESA(codigo): NULL clears the company; a code with no company is refused.
void SetEmpresa(sqlite3_context *context, int, sqlite3_value **argv) {
    ConnectionState &state = StateOf(context);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        state.empresa.reset();
        return sqlite3_result_null(context);
    }
    Statement query(sqlite3_context_db_handle(context),
                    "SELECT codigo_empresa FROM zovir_ari.empresa WHERE codigo_empresa = ?1");
    sqlite3_bind_value(query.get(), 1, argv[0]);
    int rc = query.Step();
    if (rc == SQLITE_DONE) {
        return ResultError(context, "ORA-20001: Empresa " + CodeText(argv[0]) + " não cadastrada.");
    }
    if (rc != SQLITE_ROW) return ResultError(context, query.ErrorMessage());
    state.empresa = sqlite3_column_int64(query.get(), 0);
    sqlite3_result_null(context);
}

} // namespace

void RegisterCompanyRoutines(RoutineRegistrar &registrar) {
    registrar.Add("vazod__usuario", 0, Usuario, kReadsSession);
    registrar.Add("vazod__set_usuario", 1, SetUsuario, kChangesSession);
    registrar.Add("vazod__permissao_empresa", 1, PermissaoEmpresa, kReadsSession);
    registrar.Add("vazod__riv_avoze__get_empresa", 0, GetEmpresa, kReadsSession);
    registrar.Add("vazod__riv_avoze__set_empresa", 1, SetEmpresa, kChangesSession);
}

} // namespace vazod::hostdb
