#include <gtest/gtest.h>

#include <cmath>

#include "StandInFixture.h"
#include "core/Exceptions.h"
#include "data/RotinasBanco.h"

using namespace vazod::saidas;
using vazod::core::Variant;

namespace {

class RotinasBancoTest : public test::StandInTest {};

TEST(RotinasBancoWithoutDatabase, NomeEmpresaOfNoCompanyRunsNoQuery) {
    // No "Data_Base" exists here: any query would raise.
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-3), "<Todas>");
}

TEST_F(RotinasBancoTest, NomeEmpresaUpperCasesOnlyAsciiLetters) {
    Exec("update zovir_ari.empresa set razao_social = 'Indústria São João Ltda' "
         "where codigo_empresa = 1");
    EXPECT_EQ(NomeEmpresa(1), "INDúSTRIA SãO JOãO LTDA");
    EXPECT_EQ(NomeEmpresa(999), "");
}

TEST_F(RotinasBancoTest, BuscaCampoFindsTheFirstRowOrNull) {
    EXPECT_EQ(
        BuscaCampo("zarav_oza.estado", "nome", "uf", "", Variant::FromString("SP")).AsString(),
        "São Paulo");
    EXPECT_TRUE(
        BuscaCampo("zarav_oza.estado", "nome", "uf", "", Variant::FromString("XX")).IsNull());
    EXPECT_TRUE(
        BuscaCampo("zarav_oza.estado", "nome", "uf", "1 = 0", Variant::FromString("SP")).IsNull());
    // A key value holding a quote is bound, never spliced.
    EXPECT_TRUE(
        BuscaCampo("zarav_oza.estado", "nome", "uf", "", Variant::FromString("S'P")).IsNull());
    // Companies 3 and 7 share a CNPJ: one row's value comes back, not an error.
    const std::string cgc = Scalar("select cgc from zovir_ari.empresa where codigo_empresa = 3");
    const int code =
        BuscaCampo("zovir_ari.empresa", "codigo_empresa", "cgc", "", Variant::FromString(cgc))
            .AsInteger();
    EXPECT_TRUE(code == 3 || code == 7) << code;
    // A numeric key column compares with the text bind as a number.
    EXPECT_EQ(BuscaCampo("zovir_ari.empresa", "uf", "codigo_empresa", "", Variant::FromInteger(2))
                  .AsString(),
              "MS");
}

TEST_F(RotinasBancoTest, BuscaConfiguracaoReadsTheConfigurationRow) {
    const Variant n = BuscaConfiguracao("numero_pagina_livro_entrada");
    EXPECT_FALSE(n.IsNull());
    EXPECT_NO_THROW(n.AsFloat());
    EXPECT_THROW(BuscaConfiguracao("nao_existe"), vazod::core::EDatabaseError);
    Exec("delete from vazod.zadiva_rezid");
    EXPECT_TRUE(BuscaConfiguracao("numero_pagina_livro_entrada").IsNull());
}

TEST_F(RotinasBancoTest, EmpresaAtualFollowsTheConnectionsCompany) {
    const Variant none = EmpresaAtual();
    EXPECT_EQ(none.Type(), vazod::core::VarType::Integer);
    EXPECT_EQ(none.AsInteger(), 0);
    Exec("BEGIN VAZOD.RIV_AVOZE.SET_EMPRESA(7); END;");
    EXPECT_EQ(EmpresaAtual().AsInteger(), 7);
}

TEST_F(RotinasBancoTest, DataServidorIsTheServerClock) {
    EXPECT_NEAR(DataServidor(), vazod::core::Now(), 1.0 / 24 / 60);
}

TEST_F(RotinasBancoTest, InsereClausulaInWritesTheColumnOfTheValuesKind) {
    LimpaClausulaIn(4);
    InsereClausulaIn(4, Variant::FromByte(0));
    InsereClausulaIn(4, Variant::FromInteger(5102));
    InsereClausulaIn(4, Variant::FromSmallInt(-3));
    InsereClausulaIn(4, Variant::FromDate(vazod::core::EncodeDate(2011, 11, 30)));
    InsereClausulaIn(4, Variant::FromUString("ação"));
    EXPECT_EQ(
        Scalar("select count(*) from vazod.clausula_in where chave = 4 and numero is not null "
               "and data is null and caracter is null"),
        "3");
    EXPECT_EQ(Scalar("select numero from vazod.clausula_in where chave = 4 and numero = 0"), "0");
    EXPECT_EQ(Scalar("select sum(numero) from vazod.clausula_in where chave = 4"), "5099");
    // The date travelled as text and the database stored it as a date.
    EXPECT_EQ(Scalar("select data from vazod.clausula_in where chave = 4 and data is not null"),
              "30/11/2011");
    EXPECT_EQ(Scalar("select count(*) from vazod.clausula_in where chave = 4 and data = 40877"),
              "1");
    EXPECT_EQ(
        Scalar("select caracter from vazod.clausula_in where chave = 4 and caracter is not null"),
        "ação");
}

TEST_F(RotinasBancoTest, InsereClausulaInRefusesOtherKindsWritingNothing) {
    LimpaClausulaIn(5);
    const Variant refused[] = {
        Variant(),
        Variant::Null(),
        Variant::FromBoolean(true),
        Variant::FromShortInt(1),
        Variant::FromWord(1),
        Variant::FromLongWord(1),
        Variant::FromInt64(1),
        Variant::FromUInt64(1),
        Variant::FromOleStr("a"),
        Variant::FromArray({Variant::FromInteger(1)}),
    };
    for (const Variant &v : refused) {
        try {
            InsereClausulaIn(5, v);
            ADD_FAILURE() << vazod::core::VarTypeName(v.Type()) << " accepted";
        } catch (const vazod::core::Exception &e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!") << vazod::core::VarTypeName(v.Type());
        }
    }
    EXPECT_EQ(Scalar("select count(*) from vazod.clausula_in where chave = 5"), "0");
}

TEST_F(RotinasBancoTest, LimpaClausulaInDeletesOnlyItsKey) {
    InsereClausulaIn(1, Variant::FromInteger(5102));
    InsereClausulaIn(2, Variant::FromInteger(10));
    LimpaClausulaIn(1);
    EXPECT_EQ(Scalar("select count(*) from vazod.clausula_in where chave = 1"), "0");
    EXPECT_EQ(Scalar("select count(*) from vazod.clausula_in where chave = 2"), "1");
}

TEST_F(RotinasBancoTest, SessionRowsBecomeOrderedParameterLinesAndAreDeleted) {
    Exec("insert into vazod.vazod_session (name, c_value, n_value) values "
         "('*BDE*LANGUAGE', '3', 5), ('*BDE*USER NAME', 'abc', 1), ('X*BDE*Y', 'kept', 2), "
         "('*BDE*A*BDE*B', 'ab', 3), ('*BDE*EMPTY', NULL, 4)");
    EXPECT_EQ(LeParametrosSessao(), "USER NAME=abc\nAB=ab\nEMPTY=\nLANGUAGE=3\n");
    EXPECT_EQ(Scalar("select count(*) from vazod.vazod_session"), "1");
    EXPECT_EQ(Scalar("select name from vazod.vazod_session"), "X*BDE*Y");
    EXPECT_EQ(LeParametrosSessao(), "");
}

} // namespace
