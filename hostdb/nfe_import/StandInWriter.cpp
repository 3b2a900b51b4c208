#include "nfe_import/StandInWriter.h"

#include <cmath>

#include "core/Exceptions.h"
#include "db/TQuery.h"

namespace vazod::hostdb {

namespace {

class Statement {
  public:
    Statement(const std::string &alias, std::initializer_list<const char *> lines) {
        q.DatabaseName = alias;
        for (const char *l : lines)
            q.SQL.Add(l);
    }
    Statement &Text(const char *name, const std::string &v) {
        q.ParamByName(name).SetAsString(v);
        return *this;
    }
    Statement &Int(const char *name, std::int64_t v) {
        q.ParamByName(name).SetAsFloat(static_cast<double>(v));
        return *this;
    }
    Statement &Amount(const char *name, fiscal::Cents v) {
        q.ParamByName(name).SetAsFloat(static_cast<double>(v) / 100.0);
        return *this;
    }
    Statement &Real(const char *name, double v) {
        q.ParamByName(name).SetAsFloat(v);
        return *this;
    }
    Statement &Date(const char *name, core::TDateTime v) {
        q.ParamByName(name).SetAsDateTime(v);
        return *this;
    }
    void Exec() { q.ExecSQL(); }
    db::TQuery &Open() {
        q.Open();
        return q;
    }

    db::TQuery q;
};

std::string Cut(const std::string &text, std::size_t max) {
    if (text.size() <= max) return text;
    std::size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n; // never inside a UTF-8 character
    return text.substr(0, n);
}

} // namespace

StandInWriter::StandInWriter(std::string alias) : alias_(std::move(alias)) {}

std::int64_t StandInWriter::NextId(const char *table, const char *column) {
    const std::string sql =
        std::string("select nvl(max(") + column + "), 0) + 1 proximo from " + table;
    db::TQuery q;
    q.DatabaseName = alias_;
    q.SQL.Add(sql);
    q.Open();
    return std::llround(q.FieldByName("proximo").AsFloat());
}

std::optional<int> StandInWriter::CompanyByNumber(const std::string &number) {
    Statement s(alias_, {"select min(codigo_empresa) codigo from zovir_ari.empresa",
                         " where trim(cgc) = :cgc"});
    db::TQuery &q = s.Text("cgc", number).Open();
    if (q.FieldByName("codigo").IsNull()) return std::nullopt;
    return q.FieldByName("codigo").AsInteger();
}

std::string StandInWriter::StateOfCode(int code) {
    Statement s(alias_, {"select uf from zarav_oza.estado where codigo_ibge = :codigo"});
    db::TQuery &q = s.Int("codigo", code).Open();
    return q.IsEmpty() ? "" : q.FieldByName("uf").AsString();
}

int StandInWriter::Company(const IssuerRow &issuer) {
    {
        Statement s(alias_, {"select min(codigo_empresa) codigo from zovir_ari.empresa",
                             " where trim(cgc) = :cgc and nvl(trim(inscricao_estadual), ' ') = "
                             "nvl(:ie, ' ') and uf = :uf"});
        db::TQuery &q = s.Text("cgc", issuer.number)
                            .Text("ie", issuer.stateRegistration)
                            .Text("uf", issuer.uf)
                            .Open();
        if (!q.FieldByName("codigo").IsNull()) return q.FieldByName("codigo").AsInteger();
    }
    const int code = static_cast<int>(NextId("zovir_ari.empresa", "codigo_empresa"));
    Statement(alias_,
              {"insert into zovir_ari.empresa (codigo_empresa, razao_social, nome_fantasia,",
               " cgc, inscricao_estadual, tipo_pessoa, uf, municipio, incide_ipi)",
               " values (:codigo, :razao, :fantasia, :cgc, :ie, :tipo, :uf, :municipio, :ipi)"})
        .Int("codigo", code)
        .Text("razao", issuer.name.empty() ? "CNPJ " + issuer.number : Cut(issuer.name, 150))
        .Text("fantasia", Cut(issuer.tradeName, 150))
        .Text("cgc", issuer.number)
        .Text("ie", issuer.stateRegistration)
        .Text("tipo", issuer.person ? "F" : "J")
        .Text("uf", issuer.uf)
        .Text("municipio", issuer.city)
        .Int("ipi", issuer.ipi ? 1 : 0)
        .Exec();
    // Series 1 sells; the others name series no imported document uses, so that the
    // register's test on them lets every voided range of the company through.
    Statement(alias_, {"insert into rivav_udo.parametros (codigo_empresa, serie_nota_fiscal,",
                       " serie_nota_frete, serie_devolucao_entrada, serie_dev_materia_prima,",
                       " serie_materia_prima, serie_devolucao_saida)",
                       " values (:codigo, 1, 990, 991, 992, 993, 994)"})
        .Int("codigo", code)
        .Exec();
    Statement(alias_, {"insert into vazod.usuario_empresa (nome_usuario, codigo_empresa)",
                       " select nome_usuario, :codigo from vazod.usuario",
                       "  where padrao = 1 or nome_usuario = 'AUDITOR'"})
        .Int("codigo", code)
        .Exec();
    ++companiesCreated_;
    return code;
}

bool StandInWriter::HasKey(const std::string &key) {
    Statement s(alias_,
                {"select count(*) n from zovir_ari.nota_fiscal_saida where chave_acesso = :chave"});
    return s.Text("chave", key).Open().FieldByName("n").AsInteger() > 0;
}

void StandInWriter::EnsureCfop(int cfop) {
    if (cfops_.count(cfop)) return;
    cfops_[cfop] = true;
    Statement s(alias_, {"select count(*) n from zarav_oza.natureza_operacao",
                         " where codigo_natureza_operacao = :cfop"});
    if (s.Int("cfop", cfop).Open().FieldByName("n").AsInteger() > 0) return;
    Statement(alias_, {"insert into zarav_oza.natureza_operacao (codigo_natureza_operacao, nome,",
                       " operacao, ativo) values (:cfop, :nome, :operacao, 1)"})
        .Int("cfop", cfop)
        .Text("nome", "CFOP " + std::to_string(cfop) + " (importado)")
        .Text("operacao", cfop >= 5000 ? "S" : "E")
        .Exec();
}

void StandInWriter::Document(const DocumentRow &d) {
    const std::int64_t id = NextId("zovir_ari.nota_fiscal_saida", "id_nota_fiscal");
    fiscal::Cents produtos = 0, base = 0, icms = 0, baseSt = 0, st = 0, ipi = 0;
    for (const ItemRow &i : d.items) {
        produtos += i.valorProduto;
        base += i.baseIcms;
        icms += i.valorIcms;
        baseSt += i.baseIcmsSt;
        st += i.valorIcmsSt;
        ipi += i.valorIpi;
    }
    Statement(alias_,
              {"insert into zovir_ari.nota_fiscal_saida (id_nota_fiscal, codigo_empresa, especie,",
               " modelo, serie, documento, data_emissao, chave_acesso, situacao_nfe, cupom_fiscal,",
               " destinatario_nome, destinatario_cpf_cnpj, destinatario_rg_inscricao,",
               " destinatario_uf, isenta_valor_contabil, valor_produtos, base_calculo_icms,",
               " valor_icms, base_calculo_icms_st, valor_icms_st, valor_ipi, valor_total)",
               " values (:id, :empresa, :especie, :modelo, :serie, :documento, :data, :chave,",
               " :situacao, 0, :nome, :numero, :ie, :uf, 0, :produtos, :base, :icms, :basest, :st,",
               " :ipi, :total)"})
        .Int("id", id)
        .Int("empresa", d.empresa)
        .Text("especie", d.model == 65 ? "NFC" : "NFe")
        .Text("modelo", std::to_string(d.model))
        .Int("serie", d.series)
        .Int("documento", d.number)
        .Date("data", std::trunc(d.issued))
        .Text("chave", d.key)
        .Text("situacao", std::string(1, d.situation))
        .Text("nome", Cut(d.recipientName, 150))
        .Text("numero", d.recipientNumber)
        .Text("ie", d.recipientRegistration)
        .Text("uf", d.recipientUf)
        .Amount("produtos", produtos)
        .Amount("base", base)
        .Amount("icms", icms)
        .Amount("basest", baseSt)
        .Amount("st", st)
        .Amount("ipi", ipi)
        .Amount("total", d.total)
        .Exec();
    int sequence = 0;
    for (const ItemRow &i : d.items) {
        EnsureCfop(i.cfop);
        ++sequence;
        Statement(
            alias_,
            {"insert into zovir_ari.nota_fiscal_saida_item (id_nota_fiscal, sequencia,",
             " codigo_produto, descricao_produto, ncm, unidade, quantidade, valor_unitario,",
             " valor_produto, cfop, cst_icms, aliquota_icms, base_calculo_icms, valor_icms,",
             " valor_icms_isentas, valor_icms_outras, base_calculo_icms_st, valor_icms_st,",
             " aliquota_ipi, base_calculo_ipi, valor_ipi, valor_ipi_isentas, valor_ipi_outras,",
             " valor_contabil)",
             " values (:id, :seq, :codigo, :descricao, :ncm, :unidade, :quantidade, :unitario,",
             " :produto, :cfop, :cst, :aliq, :base, :icms, :isentas, :outras, :basest, :st,",
             " :aliqipi, :baseipi, :ipi, :ipiisentas, :ipioutras, :contabil)"})
            .Int("id", id)
            .Int("seq", sequence)
            .Text("codigo", i.code.empty() ? std::to_string(sequence) : Cut(i.code, 60))
            .Text("descricao", i.description.empty() ? "-" : Cut(i.description, 120))
            .Text("ncm", i.ncm)
            .Text("unidade", i.unit.empty() ? "UN" : Cut(i.unit, 6))
            .Real("quantidade", i.quantity)
            .Real("unitario", i.unitValue)
            .Amount("produto", i.valorProduto)
            .Int("cfop", i.cfop)
            .Text("cst", i.cstIcms.empty() ? "000" : i.cstIcms)
            .Real("aliq", i.aliquotaIcms / 100.0)
            .Amount("base", i.baseIcms)
            .Amount("icms", i.valorIcms)
            .Amount("isentas", i.icmsIsentas)
            .Amount("outras", i.icmsOutras)
            .Amount("basest", i.baseIcmsSt)
            .Amount("st", i.valorIcmsSt)
            .Real("aliqipi", i.aliquotaIpi / 100.0)
            .Amount("baseipi", i.baseIpi)
            .Amount("ipi", i.valorIpi)
            .Amount("ipiisentas", i.ipiIsentas)
            .Amount("ipioutras", i.ipiOutras)
            .Amount("contabil", i.valorContabil)
            .Exec();
    }
}

void StandInWriter::Voided(const VoidedRow &v) {
    const bool nfce = v.model == 65;
    const char *table = nfce ? "ruzuz_aze.nfce_inutilizacao" : "zarav_oza.inutilizacao_nfe";
    const char *idColumn = nfce ? "id_nfce_inutilizacao" : "id_inutilizacao_nfe";
    const std::int64_t id = NextId(table, idColumn);
    const std::string sql = std::string("insert into ") + table + " (" + idColumn +
                            ", codigo_empresa, serie, numero_inicial, numero_final, justificativa,"
                            " data_criacao, numero_protocolo) values (:id, :empresa, :serie, "
                            ":inicial, :final, :justificativa, :data, :protocolo)";
    Statement(alias_, {sql.c_str()})
        .Int("id", id)
        .Int("empresa", v.empresa)
        .Int("serie", v.series)
        .Int("inicial", v.first)
        .Int("final", v.last)
        .Text("justificativa",
              v.reason.empty() ? "inutilização importada do XML" : Cut(v.reason, 255))
        .Date("data", v.date)
        .Text("protocolo", v.protocol.empty() ? "sem número" : v.protocol)
        .Exec();
}

} // namespace vazod::hostdb
