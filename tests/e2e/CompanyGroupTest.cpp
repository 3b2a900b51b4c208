// A consolidated company of many companies (same CNPJ, state registration, person
// type and state): its list of codes is longer than any cut the database might make,
// and the book holds every member's documents and no other company's, whichever
// member the run names. Company 101, another firm the user may not see, has a code
// that a list cut in the middle of 1011 would read.

#include <gtest/gtest.h>

#include <set>

#include "E2eSupport.h"
#include "RegisterBook.h"

namespace vazod::e2e {
namespace {

// Members 1000 to 1019 beside company 1 (21 companies), and company 101.
constexpr int kFirstMember = 1000, kLastMember = 1019, kStranger = 101;

// The members' and the stranger's documents: NF 1001 of company 1 again, numbered
// 7000 + code.
void AddTheGroupAndTheStranger(const StandIn &db) {
    const std::string codes = "WITH RECURSIVE k(n) AS (SELECT " + std::to_string(kFirstMember) +
                              " UNION ALL SELECT n + 1 FROM k WHERE n < " +
                              std::to_string(kLastMember) + ") ";
    db.Execute("zovir_ari",
               codes + "INSERT INTO empresa (codigo_empresa, razao_social, nome_fantasia, cgc, "
                       "inscricao_estadual, tipo_pessoa, uf, municipio, incide_ipi) "
                       "SELECT k.n, e.razao_social, e.nome_fantasia, e.cgc, "
                       "e.inscricao_estadual, e.tipo_pessoa, e.uf, e.municipio, e.incide_ipi "
                       "FROM empresa e, k WHERE e.codigo_empresa = 1");
    db.Execute("zovir_ari", "INSERT INTO empresa (codigo_empresa, razao_social, nome_fantasia, "
                            "cgc, inscricao_estadual, tipo_pessoa, uf, municipio, incide_ipi) "
                            "SELECT " +
                                std::to_string(kStranger) +
                                ", 'Outra Firma Ltda', nome_fantasia, '11444777000161', "
                                "'110042490114', tipo_pessoa, uf, municipio, incide_ipi "
                                "FROM empresa WHERE codigo_empresa = 1");
    const std::string copies =
        "INSERT INTO nota_fiscal_saida (id_nota_fiscal, codigo_empresa, especie, modelo, serie, "
        "documento, data_emissao, chave_acesso, situacao_nfe, cupom_fiscal, categoria, "
        "destinatario_nome, destinatario_cpf_cnpj, destinatario_rg_inscricao, destinatario_uf, "
        "isenta_valor_contabil, id_nota_fiscal_anterior, observacoes_livros, valor_produtos, "
        "base_calculo_icms, valor_icms, base_calculo_icms_st, valor_icms_st, valor_ipi, "
        "valor_fundersul, valor_total) SELECT 900000 + e.codigo_empresa, e.codigo_empresa, "
        "n.especie, n.modelo, n.serie, 7000 + e.codigo_empresa, n.data_emissao, NULL, "
        "n.situacao_nfe, n.cupom_fiscal, n.categoria, n.destinatario_nome, "
        "n.destinatario_cpf_cnpj, n.destinatario_rg_inscricao, n.destinatario_uf, "
        "n.isenta_valor_contabil, NULL, n.observacoes_livros, n.valor_produtos, "
        "n.base_calculo_icms, n.valor_icms, n.base_calculo_icms_st, n.valor_icms_st, "
        "n.valor_ipi, n.valor_fundersul, n.valor_total "
        "FROM nota_fiscal_saida n, empresa e WHERE n.id_nota_fiscal = 1 AND "
        "(e.codigo_empresa BETWEEN " +
        std::to_string(kFirstMember) + " AND " + std::to_string(kLastMember) +
        " OR e.codigo_empresa = " + std::to_string(kStranger) + ")";
    db.Execute("zovir_ari", copies);
    db.Execute("zovir_ari",
               "INSERT INTO nota_fiscal_saida_item (id_nota_fiscal, sequencia, codigo_produto, "
               "descricao_produto, ncm, unidade, quantidade, valor_unitario, valor_produto, cfop, "
               "cst_icms, aliquota_icms, base_calculo_icms, valor_icms, valor_icms_isentas, "
               "valor_icms_outras, base_calculo_icms_st, valor_icms_st, aliquota_ipi, "
               "base_calculo_ipi, valor_ipi, valor_ipi_isentas, valor_ipi_outras, "
               "valor_fundersul, valor_contabil) SELECT n.id_nota_fiscal, i.sequencia, "
               "i.codigo_produto, i.descricao_produto, i.ncm, i.unidade, i.quantidade, "
               "i.valor_unitario, i.valor_produto, i.cfop, i.cst_icms, i.aliquota_icms, "
               "i.base_calculo_icms, i.valor_icms, i.valor_icms_isentas, i.valor_icms_outras, "
               "i.base_calculo_icms_st, i.valor_icms_st, i.aliquota_ipi, i.base_calculo_ipi, "
               "i.valor_ipi, i.valor_ipi_isentas, i.valor_ipi_outras, i.valor_fundersul, "
               "i.valor_contabil FROM nota_fiscal_saida_item i, nota_fiscal_saida n "
               "WHERE i.id_nota_fiscal = 1 AND n.id_nota_fiscal > 900000");
    // The default user may see the members, not the stranger.
    db.Execute("vazod", codes + "INSERT INTO usuario_empresa SELECT u.nome_usuario, k.n "
                                "FROM usuario u, k WHERE u.padrao = 1");
}

std::set<std::string> Documents(const RegisterRun &run) {
    std::set<std::string> documents;
    for (const BookLine &line : ReadBook(run.pages).lines)
        documents.insert(line.documento);
    return documents;
}

class CompanyGroup : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    }
};

TEST_F(CompanyGroup, EveryMembersDocumentsAndNoStrangersWhicheverMemberIsNamed) {
    const StandIn db(StandIn::Kind::Fixture);
    AddTheGroupAndTheStranger(db);

    const RegisterRun whole = RunRegister(db, Options(1));
    ASSERT_EQ(whole.result.exitCode, 0) << whole.result.standardError;
    const std::set<std::string> documents = Documents(whole);
    for (int code = kFirstMember; code <= kLastMember; ++code)
        EXPECT_EQ(documents.count(std::to_string(7000 + code)), 1u) << "company " << code;
    EXPECT_EQ(documents.count(std::to_string(7000 + kStranger)), 0u) << "the stranger's document";
    EXPECT_EQ(documents.count("1001"), 1u) << "company 1's own";
    const Book book = ReadBook(whole.pages);
    ASSERT_TRUE(book.totals.has_value());
    EXPECT_EQ(book.totals->totalNotas, 10 + (kLastMember - kFirstMember + 1));

    // Any member, the last ones of the list too, prints the same book.
    for (int member : {1011, 1012, kLastMember}) {
        SCOPED_TRACE(member);
        const RegisterRun run = RunRegister(db, Options(member));
        ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
        EXPECT_EQ(Documents(run), documents);
    }
    // The stranger is no member of any list the user sees, nor a company of its own.
    const RegisterRun stranger = RunRegister(db, Options(kStranger));
    EXPECT_EQ(stranger.result.exitCode, 2) << stranger.result.standardError;
    EXPECT_NE(stranger.result.standardError.find("Empresa não cadastrada."), std::string::npos)
        << stranger.result.standardError;
    EXPECT_TRUE(stranger.pages.empty());
}

} // namespace
} // namespace vazod::e2e
