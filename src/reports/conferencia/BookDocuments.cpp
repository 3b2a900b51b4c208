#include "conferencia/BookDocuments.h"

#include <cmath>

#include "core/Exceptions.h"
#include "core/Text.h"
#include "data/RotinasBanco.h"
#include "db/TQuery.h"

namespace vazod::saidas::conferencia {

namespace {

constexpr std::int32_t kInListEmpresas = 9; // the register's list of companies

// A block of lines holds 2^16 (2.6 MB); a document's first line is its block and its
// place in it.
constexpr unsigned kLineBits = 16;
constexpr std::size_t kLinesPerBlock = std::size_t{1} << kLineBits;

void AddLines(db::TQuery &q, std::initializer_list<const char *> lines) {
    for (const char *line : lines)
        q.SQL.Add(line);
}

std::int64_t CentsOf(const db::TField &field) {
    return std::llround(field.AsFloat() * 100.0);
}

// The book's documents: the register's own selection of branch D (company list 9,
// the period, no fiscal coupons), without its CFOP, category and state filters,
// one row per document, CFOP and ICMS rate.
void ReadDocuments(BookData &book) {
    db::TQuery q;
    q.DatabaseName = kDataBaseAlias;
    AddLines(
        q,
        {
            "SELECT NFS.ID_NOTA_FISCAL, NFS.EXIBE_OBS_NOTA_ANTERIOR, NFS.CODIGO_EMPRESA,",
            "       NFS.ESPECIE, NFS.SERIE, NFS.DOCUMENTO, NFS.CHAVE_ACESSO, NFS.DATA_EMISSAO,",
            "       NFS.SITUACAO_NFE, NFS.CFOP, NFS.ALIQUOTA_ICMS,",
            "       SUM(NVL(NFS.VALOR_CONTABIL,0)) VALOR_CONTABIL,",
            "       SUM(NVL(NFS.BASE_CALCULO_ICMS,0)) BASE_CALCULO_ICMS,",
            "       SUM(NVL(NFS.VALOR_ICMS,0)) VALOR_ICMS,",
            "       SUM(NVL(NFS.VLR_IPI_ITEM,0)) VLR_IPI_ITEM,",
            "       SUM(NVL(NFS.VALOR_ICMS_ST,0)) VALOR_ICMS_ST",
            "  FROM ZOVIR_ARI.V_NOTA_SAIDA_ICMS NFS",
            " WHERE NFS.CODIGO_EMPRESA IN (SELECT NUMERO CODIGO_EMPRESA FROM VAZOD.CLAUSULA_IN "
            "WHERE CHAVE = 9 )",
            "   AND NFS.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL",
            "   AND NFS.CUPOM_FISCAL = 0",
            " GROUP BY NFS.ID_NOTA_FISCAL, NFS.EXIBE_OBS_NOTA_ANTERIOR, NFS.CODIGO_EMPRESA,",
            "          NFS.ESPECIE, NFS.SERIE, NFS.DOCUMENTO, NFS.CHAVE_ACESSO, NFS.DATA_EMISSAO,",
            "          NFS.SITUACAO_NFE, NFS.CFOP, NFS.ALIQUOTA_ICMS",
            " ORDER BY NFS.ID_NOTA_FISCAL, NFS.EXIBE_OBS_NOTA_ANTERIOR, NFS.DOCUMENTO, NFS.CFOP,",
            "          NFS.ALIQUOTA_ICMS",
        });
    q.ParamByName("DATA_INICIAL").SetAsDateTime(std::trunc(book.inicio));
    q.ParamByName("DATA_FINAL").SetAsDateTime(std::trunc(book.fim));
    q.Open();
    std::string lastIdentity;
    // The document being read, its lines gathered, packed into the book when the next
    // one begins.
    fiscal::DocumentFigures document;
    bool open = false;
    for (; !q.Eof(); q.Next()) {
        const std::string especie = core::Trim(q.FieldByName("ESPECIE").AsString());
        const int model = ModelOfSpecies(especie);
        // A document is its row of the view: its id (shared by a delivery shown under
        // the sale it delivers), that mark and its own number.
        const std::string identity = q.FieldByName("ID_NOTA_FISCAL").AsString() + "/" +
                                     q.FieldByName("EXIBE_OBS_NOTA_ANTERIOR").AsString() + "/" +
                                     q.FieldByName("DOCUMENTO").AsString() + "/" + especie;
        if (model == 0) {
            if (identity != lastIdentity) ++book.otherDocuments;
            lastIdentity = identity;
            const std::string situacao = q.FieldByName("SITUACAO_NFE").AsString();
            if (situacao != "C" && situacao != "G")
                book.otherIcms += CentsOf(q.FieldByName("VALOR_ICMS"));
            continue;
        }
        if (identity != lastIdentity) {
            lastIdentity = identity;
            if (open) book.Add(document);
            open = true;
            fiscal::DocumentFigures &d = document;
            d = {};
            d.company = q.FieldByName("CODIGO_EMPRESA").AsString();
            d.model = model;
            d.series = q.FieldByName("SERIE").AsInteger();
            d.number = std::llround(q.FieldByName("DOCUMENTO").AsFloat());
            d.key = core::Trim(q.FieldByName("CHAVE_ACESSO").AsString());
            const std::string situacao = q.FieldByName("SITUACAO_NFE").AsString();
            d.situation = situacao == "C"   ? fiscal::Situation::Cancelled
                          : situacao == "G" ? fiscal::Situation::Denied
                                            : fiscal::Situation::Authorised;
        }
        fiscal::DocumentFigures &d = document;
        const std::int64_t contabil = CentsOf(q.FieldByName("VALOR_CONTABIL"));
        d.accountingValue += contabil;
        if (d.situation != fiscal::Situation::Authorised) continue;
        const fiscal::LineKey key{
            q.FieldByName("CFOP").AsInteger(),
            static_cast<int>(std::llround(q.FieldByName("ALIQUOTA_ICMS").AsFloat() * 100.0))};
        d.lines[key] += fiscal::LineFigures{
            CentsOf(q.FieldByName("BASE_CALCULO_ICMS")), CentsOf(q.FieldByName("VALOR_ICMS")),
            CentsOf(q.FieldByName("VLR_IPI_ITEM")), CentsOf(q.FieldByName("VALOR_ICMS_ST"))};
    }
    if (open) book.Add(document);
}

void ReadLastBefore(BookData &book) {
    db::TQuery q;
    q.DatabaseName = kDataBaseAlias;
    AddLines(q, {
                    "SELECT NFS.ESPECIE, NFS.SERIE, MAX(NFS.DOCUMENTO) ULTIMO",
                    "  FROM ZOVIR_ARI.V_NOTA_SAIDA_ICMS NFS",
                    " WHERE NFS.CODIGO_EMPRESA IN (SELECT NUMERO CODIGO_EMPRESA FROM "
                    "VAZOD.CLAUSULA_IN WHERE CHAVE = 9 )",
                    "   AND NFS.DATA_EMISSAO < :DATA_INICIAL",
                    "   AND NFS.CUPOM_FISCAL = 0",
                    " GROUP BY NFS.ESPECIE, NFS.SERIE",
                });
    q.ParamByName("DATA_INICIAL").SetAsDateTime(std::trunc(book.inicio));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const int model = ModelOfSpecies(core::Trim(q.FieldByName("ESPECIE").AsString()));
        if (model == 0 || q.FieldByName("ULTIMO").IsNull()) continue;
        book.lastBefore[{model, q.FieldByName("SERIE").AsInteger()}] =
            std::llround(q.FieldByName("ULTIMO").AsFloat());
    }
}

// Every voided range of the group with its protocol, marked when the register prints
// it: in the period and, for NF-e, of a series its test lets through.
void ReadVoided(BookData &book) {
    db::TQuery q;
    q.DatabaseName = kDataBaseAlias;
    AddLines(
        q, {
               "SELECT I.CODIGO_EMPRESA, 'NFe' ESPECIE, I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL,",
               "       TRUNC(I.DATA_CRIACAO) DATA_CRIACAO,",
               "       CASE WHEN (I.SERIE IN(P.SERIE_NOTA_FRETE, "
               "P.SERIE_DEVOLUCAO_ENTRADA,P.SERIE_DEV_MATERIA_PRIMA) OR",
               "                  (I.SERIE NOT IN(P.SERIE_NOTA_FRETE, "
               "P.SERIE_DEVOLUCAO_ENTRADA,P.SERIE_DEV_MATERIA_PRIMA,P.SERIE_MATERIA_PRIMA, "
               "P.SERIE_DEVOLUCAO_SAIDA)))",
               "            THEN 1 ELSE 0 END SERIE_NO_LIVRO",
               "  FROM ZARAV_OZA.INUTILIZACAO_NFE I, RIVAV_UDO.PARAMETROS P",
               " WHERE I.CODIGO_EMPRESA IN (SELECT NUMERO CODIGO_EMPRESA FROM VAZOD.CLAUSULA_IN "
               "WHERE CHAVE = 9 )",
               "   AND P.CODIGO_EMPRESA = I.CODIGO_EMPRESA",
               "   AND (I.NUMERO_PROTOCOLO IS NOT NULL or I.ID_PDV is not null)",
               "UNION ALL",
               "SELECT I.CODIGO_EMPRESA, 'NFC' ESPECIE, I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL,",
               "       TRUNC(I.DATA_CRIACAO) DATA_CRIACAO, 1 SERIE_NO_LIVRO",
               "  FROM RUZUZ_AZE.nfce_inutilizacao I, RIVAV_UDO.PARAMETROS P",
               " WHERE I.CODIGO_EMPRESA IN (SELECT NUMERO CODIGO_EMPRESA FROM VAZOD.CLAUSULA_IN "
               "WHERE CHAVE = 9 )",
               "   AND P.CODIGO_EMPRESA = I.CODIGO_EMPRESA",
               "   AND I.NUMERO_PROTOCOLO IS NOT NULL",
           });
    q.Open();
    for (; !q.Eof(); q.Next()) {
        BookVoidedRange v;
        v.company = q.FieldByName("CODIGO_EMPRESA").AsString();
        v.model = ModelOfSpecies(q.FieldByName("ESPECIE").AsString());
        v.series = q.FieldByName("SERIE").AsInteger();
        v.first = std::llround(q.FieldByName("NUMERO_INICIAL").AsFloat());
        v.last = std::llround(q.FieldByName("NUMERO_FINAL").AsFloat());
        v.date = std::trunc(q.FieldByName("DATA_CRIACAO").AsDateTime());
        v.inBook = q.FieldByName("SERIE_NO_LIVRO").AsInteger() == 1 &&
                   v.date >= std::trunc(book.inicio) && v.date <= std::trunc(book.fim);
        book.voided.push_back(v);
    }
}

} // namespace

void BookData::Add(const fiscal::DocumentFigures &d) {
    BookDocument b;
    b.number = d.number;
    b.accountingValue = d.accountingValue;
    b.series = d.series;
    b.model = static_cast<std::uint8_t>(d.model);
    b.situation = d.situation;
    std::size_t company = 0;
    while (company < companies.size() && companies[company] != d.company)
        ++company;
    if (company == companies.size()) companies.push_back(d.company);
    b.company = static_cast<std::uint16_t>(company);
    if (const auto packed = PackedKey::Pack(d.key))
        b.key = *packed;
    else if (!d.key.empty())
        oddKeys.emplace(static_cast<std::uint32_t>(documents.size()), d.key);
    if (lineBlocks.empty() || lineBlocks.back().size() + d.lines.size() > kLinesPerBlock)
        lineBlocks.emplace_back().reserve(kLinesPerBlock);
    std::vector<BookLineFigures> &block = lineBlocks.back();
    b.firstLine = static_cast<std::uint32_t>((lineBlocks.size() - 1) << kLineBits | block.size());
    for (const auto &[key, figures] : d.lines) // a map: in the order of the keys
        block.push_back({key, figures});
    b.lineCount = static_cast<std::uint16_t>(d.lines.size());
    documents.push_back(b);
}

std::string BookData::Key(std::size_t document) const {
    if (!documents[document].key.Empty()) return documents[document].key.Text();
    const auto odd = oddKeys.find(static_cast<std::uint32_t>(document));
    return odd == oddKeys.end() ? std::string() : odd->second;
}

const std::string &BookData::Company(std::size_t document) const {
    return companies[documents[document].company];
}

std::span<const BookLineFigures> BookData::Lines(std::size_t document) const {
    const BookDocument &d = documents[document];
    if (d.lineCount == 0) return {};
    return {lineBlocks[d.firstLine >> kLineBits].data() + (d.firstLine & (kLinesPerBlock - 1)),
            d.lineCount};
}

std::size_t BookData::LineCount() const {
    std::size_t n = 0;
    for (const std::vector<BookLineFigures> &block : lineBlocks)
        n += block.size();
    return n;
}

int ModelOfSpecies(const std::string &especie) {
    if (especie == "NFe") return fiscal::kModelNfe;
    if (especie == "NFC") return fiscal::kModelNfce;
    return 0;
}

BookCompany ReadBookCompany(const std::string &codigoEmpresa,
                            const std::string &empresasAgrupadas) {
    db::TQuery q;
    q.DatabaseName = kDataBaseAlias;
    AddLines(q, {"select razao_social, trim(cgc) cgc, tipo_pessoa, uf, inscricao_estadual",
                 "  from zovir_ari.empresa where codigo_empresa = :codigo_empresa"});
    q.ParamByName("codigo_empresa").SetAsString(codigoEmpresa);
    q.Open();
    if (q.IsEmpty()) throw core::Exception("Empresa não cadastrada.");
    BookCompany c;
    c.codigoEmpresa = codigoEmpresa;
    c.empresasAgrupadas = empresasAgrupadas;
    c.razaoSocial = q.FieldByName("razao_social").AsString();
    c.cnpj = q.FieldByName("cgc").AsString();
    c.cpf = q.FieldByName("tipo_pessoa").AsString() == "F";
    c.uf = q.FieldByName("uf").AsString();
    c.inscricaoEstadual = q.FieldByName("inscricao_estadual").AsString();
    return c;
}

BookData ReadBook(const BookCompany &company, core::TDateTime inicio, core::TDateTime fim) {
    BookData book;
    book.company = company;
    book.inicio = std::trunc(inicio);
    book.fim = std::trunc(fim);
    LimpaClausulaIn(kInListEmpresas);
    for (const std::string &code : core::Split(company.empresasAgrupadas, ',')) {
        const std::string trimmed = core::Trim(code);
        if (!trimmed.empty())
            InsereClausulaIn(kInListEmpresas, core::Variant::FromInteger(core::StrToInt(trimmed)));
    }
    ReadDocuments(book);
    ReadLastBefore(book);
    ReadVoided(book);
    return book;
}

} // namespace vazod::saidas::conferencia
