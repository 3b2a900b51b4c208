#include "outputs_register/BookLedger.h"

#include <cmath>

#include "core/Text.h"
#include "data/RotinasBanco.h"
#include "db/DbError.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "dbe/Error.h"

namespace vazod::saidas {

namespace {

LedgerEntry EntryOf(db::TQuery &q) {
    LedgerEntry e;
    e.livro = q.FieldByName("NUMERO_LIVRO").AsInteger();
    e.folhaInicial = q.FieldByName("FOLHA_INICIAL").AsInteger();
    e.folhaFinal = q.FieldByName("FOLHA_FINAL").AsInteger();
    e.paginas = q.FieldByName("PAGINAS").AsInteger();
    e.termoAbertura = q.FieldByName("TERMO_ABERTURA").AsInteger() == 1;
    e.termoEncerramento = q.FieldByName("TERMO_ENCERRAMENTO").AsInteger() == 1;
    e.dataInicial = q.FieldByName("DATA_INICIAL").AsDateTime();
    e.dataFinal = q.FieldByName("DATA_FINAL").AsDateTime();
    e.impressoEm = q.FieldByName("IMPRESSO_EM").AsDateTime();
    e.usuario = q.FieldByName("USUARIO").AsString();
    e.sha256 = q.FieldByName("SHA256_PDF").AsString();
    return e;
}

constexpr const char *kInsert =
    "INSERT INTO VAZOD.LIVRO_SAIDAS_IMPRESSO (CODIGO_EMPRESA, EMPRESAS_AGRUPADAS, "
    "DATA_INICIAL, DATA_FINAL, NUMERO_LIVRO, FOLHA_INICIAL, FOLHA_FINAL, PAGINAS, "
    "TERMO_ABERTURA, TERMO_ENCERRAMENTO, IMPRESSO_EM, USUARIO, SHA256_PDF) VALUES "
    "(:empresa, :empresas, :inicio, :fim, :livro, :primeira, :ultima, :paginas, :abertura, "
    ":encerramento, SYSDATE, VAZOD.USUARIO, :sha256)";

dbe::Connection &LedgerConnection() {
    return *db::TDatabase::ForAlias(kDataBaseAlias).Connection();
}

// Runs `work` under a savepoint when a transaction is open: PostgreSQL aborts a whole
// transaction at its first failing statement, and the final print's must go on after
// a ledger that is missing, or a row that was only tried.
template <typename Work> void UnderSavepoint(Work work, bool keep) {
    dbe::Connection &c = LedgerConnection();
    if (!c.InTransaction()) return work();
    db::EngineCall([&] { c.ExecuteNative("SAVEPOINT vazod_livros"); });
    try {
        work();
    } catch (...) {
        try {
            c.ExecuteNative("ROLLBACK TO SAVEPOINT vazod_livros");
        } catch (const std::exception &) {
            // the connection is gone: the transaction went with it
        }
        throw;
    }
    db::EngineCall([&] {
        c.ExecuteNative(keep ? "RELEASE SAVEPOINT vazod_livros"
                             : "ROLLBACK TO SAVEPOINT vazod_livros");
    });
}

void BindRow(db::TQuery &q, const ConsolidatedCompany &empresa, const PrintedBook &book,
             core::TDateTime inicio, core::TDateTime fim, const std::string &sha256) {
    q.ParamByName("empresa").SetAsFloat(core::StrToFloat(empresa.codigoEmpresa));
    q.ParamByName("empresas").SetAsString(empresa.empresasAgrupadas);
    q.ParamByName("inicio").SetAsDateTime(std::trunc(inicio));
    q.ParamByName("fim").SetAsDateTime(std::trunc(fim));
    q.ParamByName("livro").SetAsInteger(book.livro);
    q.ParamByName("primeira").SetAsInteger(book.primeiraFolha);
    q.ParamByName("ultima").SetAsInteger(book.ultimaFolha);
    q.ParamByName("paginas").SetAsInteger(book.paginas);
    q.ParamByName("abertura").SetAsInteger(book.termoAbertura ? 1 : 0);
    q.ParamByName("encerramento").SetAsInteger(book.termoEncerramento ? 1 : 0);
    q.ParamByName("sha256").SetAsString(sha256);
}

} // namespace

void RaiseLedgerRefusal(const core::EDatabaseError &e) {
    const std::string &state = e.SqlState();
    if (state == dbe::sqlstate::kReadOnly)
        throw ELedgerRefused("A base de dados está somente para leitura: o livro não poderia "
                             "ser registrado no registro de livros impressos (" +
                             std::string(e.what()) + ").");
    if (state == dbe::sqlstate::kInsufficientPrivilege)
        throw ELedgerRefused("Sem permissão para gravar no registro de livros impressos: o "
                             "livro não poderia ser registrado (" +
                             std::string(e.what()) + ").");
    throw ELedgerRefused("O registro de livros impressos recusa a gravação: " +
                         std::string(e.what()));
}

bool IsMissingLedger(const std::exception &e) {
    const auto *database = dynamic_cast<const core::EDatabaseError *>(&e);
    return database && database->SqlState() == dbe::sqlstate::kUndefinedTable &&
           core::LowerCase(e.what()).find("livro_saidas_impresso") != std::string::npos;
}

std::optional<std::vector<LedgerEntry>> TBookLedger::Entries(const std::string &codigoEmpresa) {
    std::vector<LedgerEntry> entries;
    try {
        UnderSavepoint(
            [&] {
                db::TQuery q(kDataBaseAlias);
                q.SQL.Add("SELECT NUMERO_LIVRO, FOLHA_INICIAL, FOLHA_FINAL, PAGINAS,");
                q.SQL.Add("       TERMO_ABERTURA, TERMO_ENCERRAMENTO, DATA_INICIAL, DATA_FINAL,");
                q.SQL.Add("       IMPRESSO_EM, USUARIO, SHA256_PDF");
                q.SQL.Add("  FROM VAZOD.LIVRO_SAIDAS_IMPRESSO");
                q.SQL.Add(" WHERE CODIGO_EMPRESA = :empresa");
                q.SQL.Add(" ORDER BY ID_LIVRO_IMPRESSO");
                q.ParamByName("empresa").SetAsFloat(core::StrToFloat(codigoEmpresa));
                q.Open();
                for (; !q.Eof(); q.Next())
                    entries.push_back(EntryOf(q));
            },
            true);
    } catch (const std::exception &e) {
        if (IsMissingLedger(e)) return std::nullopt;
        throw;
    }
    return entries;
}

void TBookLedger::CheckWritable(const ConsolidatedCompany &empresa) {
    try {
        UnderSavepoint(
            [&] {
                db::TQuery q(kDataBaseAlias);
                q.SQL.Add(kInsert);
                // A book number no print uses (books end at 999.999): it can meet no
                // other row's sheets.
                PrintedBook probe{999999999, 1, 1, 1};
                BindRow(q, empresa, probe, core::Date(), core::Date(), "");
                q.ExecSQL();
            },
            false);
    } catch (const core::EDatabaseError &e) {
        RaiseLedgerRefusal(e);
    }
}

void TBookLedger::Record(const ConsolidatedCompany &empresa, const std::vector<PrintedBook> &books,
                         core::TDateTime runInicio, core::TDateTime runFim,
                         const std::string &sha256) {
    UnderSavepoint(
        [&] {
            for (const PrintedBook &book : books) {
                db::TQuery q(kDataBaseAlias);
                q.SQL.Add(kInsert);
                BindRow(q, empresa, book, book.inicio != 0 ? book.inicio : runInicio,
                        book.fim != 0 ? book.fim : runFim, sha256);
                q.ExecSQL();
            }
        },
        true);
}

void TBookLedger::Forget(const ConsolidatedCompany &empresa,
                         const std::vector<PrintedBook> &books) {
    db::TQuery q(kDataBaseAlias);
    // A block runs all or nothing on every engine.
    q.SQL.Add("BEGIN");
    for (size_t b = 1; b <= books.size(); ++b) {
        const std::string n = std::to_string(b);
        q.SQL.Add("DELETE FROM VAZOD.LIVRO_SAIDAS_IMPRESSO WHERE CODIGO_EMPRESA = :empresa AND "
                  "NUMERO_LIVRO = :livro" +
                  n + " AND FOLHA_INICIAL = :primeira" + n + ";");
    }
    q.SQL.Add("END;");
    q.ParamByName("empresa").SetAsFloat(core::StrToFloat(empresa.codigoEmpresa));
    for (size_t b = 1; b <= books.size(); ++b) {
        const std::string n = std::to_string(b);
        q.ParamByName("livro" + n).SetAsInteger(books[b - 1].livro);
        q.ParamByName("primeira" + n).SetAsInteger(books[b - 1].primeiraFolha);
    }
    q.ExecSQL();
}

} // namespace vazod::saidas
