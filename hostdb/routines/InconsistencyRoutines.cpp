// ZOVIR_ARI.PKG_INCONSISTENCIA_CONTABIL: the online accounting queues the
// inconsistencies it finds on the session (adiciona_inconsistencia);
// grava_inconsistencia writes the queued ones into
// zovir_ari.inconsistencia_contabilizacao and zera_inconsistencia forgets them.

#include "routines/RoutineGroups.h"
#include "routines/RoutineRegistrar.h"
#include "routines/SqliteSupport.h"

namespace vazod::hostdb {

namespace {

SqliteValuePtr Copy(sqlite3_value *value) {
    return SqliteValuePtr(sqlite3_value_dup(value));
}

// adiciona_inconsistencia(codigo_empresa, data, chave, especie, documento, descricao_erro)
void AdicionaInconsistencia(sqlite3_context *context, int, sqlite3_value **argv) {
    PendingInconsistency entry{Copy(argv[0]), Copy(argv[1]), Copy(argv[2]),
                               Copy(argv[3]), Copy(argv[4]), Copy(argv[5])};
    for (const auto *value : {&entry.codigoEmpresa, &entry.data, &entry.chave, &entry.especie,
                              &entry.documento, &entry.descricaoErro}) {
        if (!*value) return sqlite3_result_error_nomem(context);
    }
    StateOf(context).inconsistencias.push_back(std::move(entry));
    sqlite3_result_null(context);
}

void GravaInconsistencia(sqlite3_context *context, int, sqlite3_value **) {
    Statement insert(sqlite3_context_db_handle(context),
                     "INSERT INTO zovir_ari.inconsistencia_contabilizacao "
                     "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    if (!insert.ok()) return ResultError(context, insert.ErrorMessage());
    for (PendingInconsistency &entry : StateOf(context).inconsistencias) {
        if (entry.recorded) continue;
        int column = 1;
        for (const auto *value : {&entry.codigoEmpresa, &entry.data, &entry.chave, &entry.especie,
                                  &entry.documento, &entry.descricaoErro}) {
            sqlite3_bind_value(insert.get(), column++, value->get());
        }
        if (insert.Step() != SQLITE_DONE) return ResultError(context, insert.ErrorMessage());
        sqlite3_reset(insert.get());
        entry.recorded = true;
    }
    sqlite3_result_null(context);
}

void ZeraInconsistencia(sqlite3_context *context, int, sqlite3_value **) {
    StateOf(context).inconsistencias.clear();
    sqlite3_result_null(context);
}

void Pendentes(sqlite3_context *context, int, sqlite3_value **) {
    long long count = 0;
    for (const PendingInconsistency &entry : StateOf(context).inconsistencias) {
        if (!entry.recorded) ++count;
    }
    sqlite3_result_int64(context, count);
}

} // namespace

void RegisterInconsistencyRoutines(RoutineRegistrar &registrar) {
    constexpr const char *kPackage = "zovir_ari__pkg_inconsistencia_contabil__";
    auto name = [&](const char *routine) { return std::string(kPackage) + routine; };
    registrar.Add(name("adiciona_inconsistencia").c_str(), 6, AdicionaInconsistencia,
                  kChangesSession);
    registrar.Add(name("grava_inconsistencia").c_str(), 0, GravaInconsistencia, kChangesSession);
    registrar.Add(name("zera_inconsistencia").c_str(), 0, ZeraInconsistencia, kChangesSession);
    registrar.Add(name("pendentes").c_str(), 0, Pendentes, kReadsSession);
}

} // namespace vazod::hostdb
