// Each rule on its own: Oracle text in, the rule's SQLite text out.

#include <gtest/gtest.h>

#include "dbe/Error.h"
#include "dbe/dialect/Dialect.h"
#include "dbe/dialect/rules/Rules.h"

using namespace vazod::dbe;
using namespace vazod::dbe::dialect;

namespace {

struct Case {
    const char *oracle;
    const char *expected;
};

class FakeCatalog : public Catalog {
  public:
    bool IsRelation(std::string_view schema, std::string_view name) const override {
        return schema == "zovir_ari" && name == "empresa";
    }
};

std::string Apply(Rule rule, const std::string &sql, const Catalog *catalog = nullptr) {
    Translation out;
    RuleContext ctx{SqliteDialect().GetOptions(), catalog, out};
    Nodes nodes = ParseSql(sql);
    rule(nodes, ctx);
    return Print(nodes);
}

void ExpectRule(Rule rule, std::initializer_list<Case> cases, const Catalog *catalog = nullptr) {
    for (const Case &c : cases)
        EXPECT_EQ(Apply(rule, c.oracle, catalog), c.expected) << "in: " << c.oracle;
}

TEST(Rules, BindsBecomeOnePlaceholderPerNameWhateverTheCase) {
    ExpectRule(rules::Binds,
               {
                   {"select :A, :a, :b from t", "select :p1, :p1, :p2 from t"},
                   {"WHERE uf = :1", "WHERE uf = :p1"},
                   {"select ':x' || :x from t", "select ':x' || :p1 from t"},
                   {"f(:DATA_INICIAL, :Data_Final, :data_inicial)", "f(:p1, :p2, :p1)"},
               });
    Translation out;
    RuleContext ctx{SqliteDialect().GetOptions(), nullptr, out};
    Nodes nodes = ParseSql("x = :Chave and y = :DADOS or z = :chave");
    rules::Binds(nodes, ctx);
    EXPECT_EQ(out.params, (std::vector<std::string>{"chave", "dados"}));
}

TEST(Rules, EmptyTextLiteralIsNull) {
    ExpectRule(rules::EmptyString,
               {
                   {"x = ''", "x = NULL"},
                   {"DECODE(:UF, '', NFS.UF, :UF)", "DECODE(:UF, NULL, NFS.UF, :UF)"},
                   {"'it''s'", "'it''s'"},
                   {"''''", "''''"},
                   {"' '", "' '"},
               });
}

TEST(Rules, NumberLiteralsInComparisonsCompareAsNumbers) {
    ExpectRule(
        rules::NumericLiterals,
        {
            {"WHERE \"CFOP\" = '5102' ", "WHERE \"CFOP\" = CAST('5102' AS NUMERIC) "},
            {"x >= '-1.5' and '7'<>y", "x >= CAST('-1.5' AS NUMERIC) and CAST('7' AS NUMERIC)<>y"},
            {"uf = 'SP'", "uf = 'SP'"},
            {"x = '1,5'", "x = '1,5'"},
            {"x = '1.'", "x = '1.'"},
            {"x LIKE '5%'", "x LIKE '5%'"},
            {"select '12' from t", "select '12' from t"},
        });
}

TEST(Rules, DeleteWithoutFromGetsFrom) {
    ExpectRule(rules::DeleteFrom, {
                                      {"DELETE VAZOD.CLAUSULA_IN WHERE CHAVE = :Chave",
                                       "DELETE FROM VAZOD.CLAUSULA_IN WHERE CHAVE = :Chave"},
                                      {"delete vazod.vazod_session where name like '*BDE*%'",
                                       "delete FROM vazod.vazod_session where name like '*BDE*%'"},
                                      {"delete from t where a = 1", "delete from t where a = 1"},
                                      {"DELETE ZOVIR_ARI.INCONSISTENCIA_CONTABILIZACAO",
                                       "DELETE FROM ZOVIR_ARI.INCONSISTENCIA_CONTABILIZACAO"},
                                  });
}

TEST(Rules, FromDualGoes) {
    ExpectRule(
        rules::Dual,
        {
            {"SELECT SYSDATE \"Data\" FROM DUAL", "SELECT SYSDATE \"Data\""},
            {"select 1 from dual d where 1 = 1", "select 1 where 1 = 1"},
            {"select (select 1 from dual) x from t", "select (select 1) x from t"},
            {"select 1 from sys.dual", "select 1"},
            {"select * from dual_table", "select * from dual_table"},
            {"select 1 from dual union all select 2 from dual", "select 1 union all select 2"},
        });
}

TEST(Rules, SchemaQualifiedRoutinesAndPrivateTables) {
    FakeCatalog catalog;
    ExpectRule(
        rules::SchemaObjects,
        {
            {"select VAZOD.RIV_AVOZE.Get_Empresa EMPRESA from dual",
             "select vazod__riv_avoze__get_empresa() EMPRESA from dual"},
            {"where vazod.permissao_empresa(codigo_empresa) = 1",
             "where vazod__permissao_empresa(codigo_empresa) = 1"},
            {"select vazod.pkg_erro.mensagem_erro(:1) mensagem from dual",
             "select vazod__pkg_erro__mensagem_erro(:1) mensagem from dual"},
            {"SUBSTR(VAZOD.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL,'J',E.UF),1,200)",
             "SUBSTR(vazod__formata_rg_inscricao(E.INSCRICAO_ESTADUAL,'J',E.UF),1,200)"},
            {"order by to_number(vazod.so_numero(N.DOCUMENTO))",
             "order by to_number(vazod__so_numero(N.DOCUMENTO))"},
            {"SELECT VAZOD.ALGUMA_FUNCAO FROM t", "SELECT vazod__alguma_funcao() FROM t"},
            {"select * from vazod.vazod_session where name like '*BDE*%'",
             "select * from temp.vazod_session where name like '*BDE*%'"},
            {"INSERT INTO VAZOD.CLAUSULA_IN ( CHAVE , NUMERO )",
             "INSERT INTO temp.clausula_in ( CHAVE , NUMERO )"},
            {"IN (SELECT NUMERO FROM Vazod.Clausula_In WHERE CHAVE = 1)",
             "IN (SELECT NUMERO FROM temp.clausula_in WHERE CHAVE = 1)"},
            {"from ZOVIR_ARI.EMPRESA EMP, RIVAV_UDO.PARAMETROS P",
             "from ZOVIR_ARI.EMPRESA EMP, RIVAV_UDO.PARAMETROS P"},
            {"in (select codigo_empresa from vazod.empresas_permitidas)",
             "in (select codigo_empresa from vazod.empresas_permitidas)"},
            {"insert into zovir_ari.t (a) values (1)", "insert into zovir_ari.t (a) values (1)"},
            {"update zarav_oza.t set a = 1", "update zarav_oza.t set a = 1"},
            {"select e.uf from zovir_ari.empresa e join rivav_udo.parametros p on 1 = 1",
             "select e.uf from zovir_ari.empresa e join rivav_udo.parametros p on 1 = 1"},
            // A three-part name the catalog knows as a table is a column reference.
            {"select zovir_ari.empresa.uf from zovir_ari.empresa",
             "select zovir_ari.empresa.uf from zovir_ari.empresa"},
            {"select outra.coisa.aqui(1) from t", "select outra.coisa.aqui(1) from t"},
        },
        &catalog);
}

TEST(Rules, SysdateIsTheServerClock) {
    ExpectRule(rules::Sysdate, {
                                   {"SELECT SYSDATE - 1 FROM t", "SELECT ora_sysdate() - 1 FROM t"},
                                   {"select t.sysdate from t", "select t.sysdate from t"},
                               });
}

TEST(Rules, FunctionsTakeTheirCompatNames) {
    ExpectRule(
        rules::FunctionNames,
        {
            {"SUM(NVL(NFS.VALOR_ICMS,0))", "SUM(coalesce(NFS.VALOR_ICMS,0))"},
            {"TRUNC(codigo_natureza_operacao)", "ora_trunc(codigo_natureza_operacao)"},
            {"to_char(e.codigo_empresa,'09')", "ora_to_char(e.codigo_empresa,'09')"},
            {"TO_NUMBER(x)", "ora_to_number(x)"},
            {"TO_DATE(x, 'DD/MM/YYYY')", "ora_to_date(x, 'DD/MM/YYYY')"},
            {"wm_concat(distinct codigo_empresa)", "ora_wm_concat(distinct codigo_empresa)"},
            {"substr(dbms_lob.substr(l.lista),1,60)", "ora_substr(ora_lob_substr(l.lista),1,60)"},
            {"Upper(\"Descrição\") LIKE 'A%'", "ora_upper(\"Descrição\") LIKE 'A%'"},
            {"Lower(x)", "ora_lower(x)"},
            {"trim(cgc)", "ora_trim(cgc)"},
            {"select nvl, trunc from t", "select nvl, trunc from t"},
            {"t.nvl(x)", "t.nvl(x)"},
            {"count(*), max(x), min(x), sum(x)", "count(*), max(x), min(x), sum(x)"},
        });
}

TEST(Rules, DecodeBecomesCaseWhereNullMatchesNull) {
    ExpectRule(
        rules::Decode,
        {
            {"decode(e.tipo_pessoa,'F','CPF','CNPJ')",
             "CASE WHEN e.tipo_pessoa IS 'F' THEN 'CPF' ELSE 'CNPJ' END"},
            {"DECODE(:UF, NULL, NFS.UF, :UF)", "CASE WHEN :UF IS NULL THEN NFS.UF ELSE :UF END"},
            {"DECODE(a, 1, 'x', 2, 'y')", "CASE WHEN a IS 1 THEN 'x' WHEN a IS 2 THEN 'y' END"},
            {"DECODE(a + 1, 2, 'y')", "CASE WHEN (a + 1) IS 2 THEN 'y' END"},
            {"DECODE(DECODE(a,1,2,3),2,'two')",
             "CASE WHEN CASE WHEN a IS 1 THEN 2 ELSE 3 END IS 2 THEN 'two' END"},
            {"SUM(NVL(DECODE(NFS.ISENTA_VALOR_CONTABIL,1,0,NFS.VALOR_CONTABIL),0))",
             "SUM(NVL(CASE WHEN NFS.ISENTA_VALOR_CONTABIL IS 1 THEN 0 ELSE NFS.VALOR_CONTABIL "
             "END,0))"},
        });
    EXPECT_THROW(Apply(rules::Decode, "DECODE(a, 1)"), Error);
}

TEST(Rules, ConcatChainsBecomeOneCall) {
    ExpectRule(rules::Concat,
               {
                   {"'(' || a || ') '", "ora_concat('(', a, ') ')"},
                   {"N.CHAVE_ACESSO||' '", "ora_concat(N.CHAVE_ACESSO, ' ')"},
                   {"x = a || b and y", "x = ora_concat(a, b) and y"},
                   {"a || b + 1", "ora_concat(a, b + 1)"},
                   {"a || b alias, c", "ora_concat(a, b) alias, c"},
                   {"-1 || 'x'", "ora_concat(-1, 'x')"},
                   {"f(a) || SUM(b) OVER ()", "ora_concat(f(a), SUM(b) OVER ())"},
                   {"substr(a || b, 1, 2)", "substr(ora_concat(a, b), 1, 2)"},
                   {"(I.NUMERO_INICIAL ||' a '|| I.NUMERO_FINAL)",
                    "(ora_concat(I.NUMERO_INICIAL, ' a ', I.NUMERO_FINAL))"},
                   {"CASE WHEN c THEN 'x' || d ELSE NULL END",
                    "CASE WHEN c THEN ora_concat('x', d) ELSE NULL END"},
                   {"a || CASE WHEN s > 0 THEN ' F: R$' || s ELSE NULL END",
                    "ora_concat(a, CASE WHEN s > 0 THEN ora_concat(' F: R$', s) ELSE NULL END)"},
                   {"a||(SELECT ' C: '||MAX(NF.CFOP) FROM t)",
                    "ora_concat(a, (SELECT ora_concat(' C: ', MAX(NF.CFOP)) FROM t))"},
                   {"x.\"Nome\" || y", "ora_concat(x.\"Nome\", y)"},
                   {"a + b", "a + b"},
               });
}

TEST(Rules, QuotedIdentifiersPassThroughAndAreRecorded) {
    Translation out;
    RuleContext ctx{SqliteDialect().GetOptions(), nullptr, out};
    Nodes nodes =
        ParseSql("select nome \"Descrição\", 'Entrada' \"Operação\", x \"a\"\"b\" from t");
    rules::QuotedNames(nodes, ctx);
    EXPECT_EQ(out.quotedNames, (std::vector<std::string>{"Descrição", "Operação", "a\"b"}));
}

} // namespace
