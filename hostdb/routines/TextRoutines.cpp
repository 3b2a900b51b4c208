// Text functions of VAZOD: digits of a text and the formatting of CNPJ, CPF, RG
// and state registrations. NULL in, NULL out; an empty result is NULL, as in Oracle.

#include "routines/DocumentFormats.h"
#include "routines/RoutineGroups.h"
#include "routines/RoutineRegistrar.h"
#include "routines/SqliteSupport.h"

namespace vazod::hostdb {

namespace {

void SoNumero(sqlite3_context *context, int, sqlite3_value **argv) {
    auto text = TextArg(argv[0]);
    if (!text) return sqlite3_result_null(context);
    ResultText(context, OnlyDigits(*text));
}

void FormataCnpj(sqlite3_context *context, int, sqlite3_value **argv) {
    auto text = TextArg(argv[0]);
    if (!text) return sqlite3_result_null(context);
    ResultText(context, FormatCnpj(*text));
}

void FormataRgInscricao(sqlite3_context *context, int, sqlite3_value **argv) {
    auto text = TextArg(argv[0]);
    if (!text) return sqlite3_result_null(context);
    ResultText(context, FormatRgInscricao(*text, TextArg(argv[1]).value_or(""),
                                          TextArg(argv[2]).value_or("")));
}

} // namespace

void RegisterTextRoutines(RoutineRegistrar &registrar) {
    registrar.Add("vazod__so_numero", 1, SoNumero, kPure);
    registrar.Add("vazod__formata_cnpj", 1, FormataCnpj, kPure);
    registrar.Add("vazod__formata_rg_inscricao", 3, FormataRgInscricao, kPure);
}

} // namespace vazod::hostdb
