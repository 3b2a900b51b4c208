#include "routines/LibraryErrorTexts.h"

#include <array>

namespace vazod::hostdb {

namespace {

using M = LibraryErrorText::Match;

constexpr std::string_view kUnreachable =
    "Não foi possível acessar o banco de dados. Verifique a conexão com o servidor e tente "
    "novamente.";
constexpr std::string_view kDuplicate = "Registro já cadastrado.";
constexpr std::string_view kRequired = "Campo obrigatório não informado.";
constexpr std::string_view kRelated =
    "Registro relacionado não encontrado, ou o registro possui dependentes.";
constexpr std::string_view kCheck = "Valor não permitido para este campo.";
constexpr std::string_view kNoColumn =
    "A coluna %s não existe na base de dados: a consulta não pôde ser feita. Contate o suporte.";
constexpr std::string_view kDenied =
    "Você não tem permissão para esta operação. Contate o administrador.";

constexpr std::array kTexts = {
    // Values typed by the user that do not convert (a list line, a number, a date).
    LibraryErrorText{M::Whole, "'%s' is not a valid integer value",
                     "\"%s\" não é um número inteiro válido. Corrija o valor e tente novamente."},
    LibraryErrorText{M::Whole, "'%s' is not a valid floating point value",
                     "\"%s\" não é um número válido. Corrija o valor e tente novamente."},
    LibraryErrorText{M::Whole, "'%s' is not a valid date",
                     "\"%s\" não é uma data válida. Informe a data como dd/mm/aaaa."},
    // A company the connection or the run names that the database does not have.
    LibraryErrorText{M::Whole, "Empresa não cadastrada.",
                     "Empresa não cadastrada. Escolha uma empresa da lista."},
    // The database out of reach: closed or lost connection, missing files, no server.
    LibraryErrorText{M::Contains, "Database connection is closed", kUnreachable},
    LibraryErrorText{M::Contains, "Database handle is no longer valid", kUnreachable},
    LibraryErrorText{M::Contains, "Stand-in database file not found", kUnreachable},
    LibraryErrorText{M::Contains, "Cannot open SQLite", kUnreachable},
    LibraryErrorText{M::Contains, "unable to open database file", kUnreachable},
    LibraryErrorText{M::Contains, "database is locked", kUnreachable},
    LibraryErrorText{M::Contains, "Unknown database: ", kUnreachable},
    LibraryErrorText{M::Contains, "ORA-03113", kUnreachable},
    LibraryErrorText{M::Contains, "ORA-03114", kUnreachable},
    LibraryErrorText{M::Contains, "ORA-12541", kUnreachable},
    LibraryErrorText{M::Contains, "could not connect to server", kUnreachable},
    LibraryErrorText{M::Contains, "server closed the connection unexpectedly", kUnreachable},
    LibraryErrorText{M::Contains, "no connection to the server", kUnreachable},
    // Constraints, as SQLite and PostgreSQL word them.
    LibraryErrorText{M::Contains, "UNIQUE constraint failed", kDuplicate},
    LibraryErrorText{M::Contains, "PRIMARY KEY constraint failed", kDuplicate},
    LibraryErrorText{M::Contains, "violates unique constraint", kDuplicate},
    LibraryErrorText{M::Contains, "NOT NULL constraint failed", kRequired},
    LibraryErrorText{M::Contains, "violates not-null constraint", kRequired},
    LibraryErrorText{M::Contains, "FOREIGN KEY constraint failed", kRelated},
    LibraryErrorText{M::Contains, "violates foreign key constraint", kRelated},
    LibraryErrorText{M::Contains, "CHECK constraint failed", kCheck},
    LibraryErrorText{M::Contains, "violates check constraint", kCheck},
    // A statement that names a column the database does not have (a database of
    // another version, a column dropped), as SQLite and PostgreSQL word it.
    LibraryErrorText{M::Contains, "no such column: %s", kNoColumn},
    LibraryErrorText{M::Contains, "column \"%s\" does not exist", kNoColumn},
    // Permissions refused by the database.
    LibraryErrorText{M::Contains, "ORA-01031", kDenied},
    LibraryErrorText{M::Contains, "attempt to write a readonly database", kDenied},
    LibraryErrorText{M::Contains, "not authorized", kDenied},
    LibraryErrorText{M::Contains, "permission denied", kDenied},
};

// The text that stands for "%s" in `pattern`, "" for a pattern without one; none
// when the message does not match.
std::optional<std::string> Matched(const LibraryErrorText &entry, std::string_view message) {
    const std::string_view pattern = entry.pattern;
    const std::size_t hole = pattern.find("%s");
    if (hole == std::string_view::npos) {
        if (message.find(pattern) == std::string_view::npos) return std::nullopt;
        return std::string();
    }
    const std::string_view before = pattern.substr(0, hole), after = pattern.substr(hole + 2);
    const bool whole = entry.match == LibraryErrorText::Match::Whole;
    const std::size_t start = whole ? 0 : message.find(before);
    if (start == std::string_view::npos || message.substr(start, before.size()) != before)
        return std::nullopt;
    const std::size_t from = start + before.size();
    // The last occurrence: the value itself may hold the closing text's quote.
    const std::size_t end = message.rfind(after);
    if (end == std::string_view::npos || end < from) return std::nullopt;
    if (whole && end + after.size() != message.size()) return std::nullopt;
    return std::string(message.substr(from, end - from));
}

} // namespace

std::span<const LibraryErrorText> LibraryErrorTexts() {
    return kTexts;
}

std::optional<std::string> LibraryErrorUserText(std::string_view message) {
    for (const LibraryErrorText &entry : kTexts) {
        const auto value = Matched(entry, message);
        if (!value) continue;
        std::string text(entry.text);
        if (const std::size_t hole = text.find("%s"); hole != std::string::npos)
            text.replace(hole, 2, *value);
        return text;
    }
    return std::nullopt;
}

} // namespace vazod::hostdb
