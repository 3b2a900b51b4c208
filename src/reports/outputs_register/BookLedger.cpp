#include "outputs_register/BookLedger.h"

#include <cmath>

#include <QCryptographicHash>
#include <QFile>

#include "core/Exceptions.h"
#include "core/Text.h"
#include "data/RotinasBanco.h"
#include "db/TQuery.h"

namespace vazod::saidas {

namespace {

constexpr const char *kTable = "LIVRO_SAIDAS_IMPRESSO";

// Only the ledger's own absence means "no ledger": any other failure is raised.
bool NamesTheLedger(const std::exception &e) {
    return core::LowerCase(e.what()).find(core::LowerCase(kTable)) != std::string::npos;
}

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

// One INSERT per book, its binds numbered after the book; the company, period and
// hash are shared.
std::string InsertOf(size_t book) {
    const std::string n = std::to_string(book);
    return "INSERT INTO VAZOD.LIVRO_SAIDAS_IMPRESSO (CODIGO_EMPRESA, EMPRESAS_AGRUPADAS, "
           "DATA_INICIAL, DATA_FINAL, NUMERO_LIVRO, FOLHA_INICIAL, FOLHA_FINAL, PAGINAS, "
           "TERMO_ABERTURA, TERMO_ENCERRAMENTO, IMPRESSO_EM, USUARIO, SHA256_PDF) VALUES "
           "(:empresa, :empresas, :inicio, :fim, :livro" +
           n + ", :primeira" + n + ", :ultima" + n + ", :paginas" + n + ", :abertura" + n +
           ", :encerramento" + n + ", SYSDATE, VAZOD.USUARIO, :sha256);";
}

} // namespace

std::optional<std::vector<LedgerEntry>> TBookLedger::Entries(const std::string &codigoEmpresa) {
    db::TQuery q;
    q.DatabaseName = kDataBaseAlias;
    q.SQL.Add("SELECT NUMERO_LIVRO, FOLHA_INICIAL, FOLHA_FINAL, PAGINAS, TERMO_ABERTURA,");
    q.SQL.Add("       TERMO_ENCERRAMENTO, DATA_INICIAL, DATA_FINAL, IMPRESSO_EM, USUARIO,");
    q.SQL.Add("       SHA256_PDF");
    q.SQL.Add("  FROM VAZOD.LIVRO_SAIDAS_IMPRESSO");
    q.SQL.Add(" WHERE CODIGO_EMPRESA = :empresa");
    q.SQL.Add(" ORDER BY ID_LIVRO_IMPRESSO");
    q.ParamByName("empresa").SetAsFloat(core::StrToFloat(codigoEmpresa));
    try {
        q.Open();
    } catch (const std::exception &e) {
        if (NamesTheLedger(e)) return std::nullopt;
        throw;
    }
    std::vector<LedgerEntry> entries;
    for (; !q.Eof(); q.Next())
        entries.push_back(EntryOf(q));
    return entries;
}

bool TBookLedger::Record(const ConsolidatedCompany &empresa, core::TDateTime inicio,
                         core::TDateTime fim, const std::vector<PrintedBook> &books,
                         const std::string &sha256) {
    if (!Entries(empresa.codigoEmpresa)) return false;
    if (books.empty()) return true;
    db::TQuery q;
    q.DatabaseName = kDataBaseAlias;
    // A block runs all or nothing on every engine: the books of one print are
    // recorded together or not at all.
    q.SQL.Add("BEGIN");
    for (size_t b = 0; b < books.size(); ++b)
        q.SQL.Add(InsertOf(b + 1));
    q.SQL.Add("END;");
    q.ParamByName("empresa").SetAsFloat(core::StrToFloat(empresa.codigoEmpresa));
    q.ParamByName("empresas").SetAsString(empresa.empresasAgrupadas);
    q.ParamByName("inicio").SetAsDateTime(std::trunc(inicio));
    q.ParamByName("fim").SetAsDateTime(std::trunc(fim));
    q.ParamByName("sha256").SetAsString(sha256);
    for (size_t b = 0; b < books.size(); ++b) {
        const PrintedBook &book = books[b];
        const std::string n = std::to_string(b + 1);
        q.ParamByName("livro" + n).SetAsInteger(book.livro);
        q.ParamByName("primeira" + n).SetAsInteger(book.primeiraFolha);
        q.ParamByName("ultima" + n).SetAsInteger(book.ultimaFolha);
        q.ParamByName("paginas" + n).SetAsInteger(book.paginas);
        q.ParamByName("abertura" + n).SetAsInteger(book.termoAbertura ? 1 : 0);
        q.ParamByName("encerramento" + n).SetAsInteger(book.termoEncerramento ? 1 : 0);
    }
    q.ExecSQL();
    return true;
}

std::optional<NextSheet> TBookLedger::Next(const std::string &codigoEmpresa) {
    const auto entries = Entries(codigoEmpresa);
    if (!entries) return std::nullopt;
    const auto last = LastPrintedBook(*entries);
    if (!last) return std::nullopt;
    const core::Variant n = BuscaConfiguracao("numero_pagina_livro_entrada");
    const core::Variant p = BuscaConfiguracao("pagina_inicial_livro_entrada");
    return NextBookSheet(*last, n.IsNull() ? 0 : n.AsFloat(), p.IsNull() ? 1 : p.AsFloat());
}

std::string FileSha256(const std::string &path) {
    QFile file(QString::fromStdString(path));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        throw core::Exception("Não foi possível ler " + path + " para o resumo SHA-256.");
    return hash.result().toHex().toStdString();
}

} // namespace vazod::saidas
