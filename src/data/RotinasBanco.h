#pragma once
// Small one-shot database routines the windows call: a company's name, one field of
// one row, a configuration column, the connection's company, the server clock, the
// IN-list table, and the reading of the host's session rows. Each runs its own
// short-lived query on the alias "Data_Base" and keeps no state.

#include <cstdint>
#include <string>

#include "core/DateTime.h"
#include "core/Variant.h"

namespace vazod::saidas {

// The alias every query of the library reaches the host's connection through.
inline constexpr const char *kDataBaseAlias = "Data_Base";

// "<Todas>" for a code of 0 or less (no query); "" when no company has the code.
// ASCII letters come back upper-cased; accented letters stay as stored.
std::string NomeEmpresa(double codigoEmpresa);

// First column of the first row of `tabela` whose `campoChave` equals `valorChave`
// (bound as text), further restricted by `condicao` when it is not empty; Null when
// no row matches. Table, column and condition come from code, never from a user.
core::Variant BuscaCampo(const std::string &tabela, const std::string &campo,
                         const std::string &campoChave, const std::string &condicao,
                         const core::Variant &valorChave);

// A column of the configuration row, or Null when there is no row.
core::Variant BuscaConfiguracao(const std::string &coluna);

// The company set on the connection, as a 32-bit integer variant (0 when none).
core::Variant EmpresaAtual();

// The database server's date and time.
core::TDateTime DataServidor();

// Deletes the IN-list rows of `chave`.
void LimpaClausulaIn(int32_t chave);

// Adds one value to the IN-list `chave`: numbers go to NUMERO, dates to DATA, text
// to CARACTER, always travelling as text. Other kinds raise "Tipo de dado inválido!"
// before anything is written.
void InsereClausulaIn(int32_t chave, const core::Variant &valor);

// Reads the host's "*BDE*" session rows in n_value order as name=value lines
// (each followed by a line break; "*BDE*" removed from every name), then deletes
// those rows. Runs on the alias "data_base".
std::string LeParametrosSessao();

} // namespace vazod::saidas
