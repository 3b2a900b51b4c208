#include "outputs_register/RegisterSql.h"

namespace vazod::saidas {

SqlLines SqlQryEmpresa() {
    return {
        "select * from (",
        "select e.codigo_empresa,",
        "       '('||to_char(e.codigo_empresa,'09')||') '||e.razao_social razao,",
        "       substr('('||decode(e.tipo_pessoa,'F','CPF','CNPJ')||': "
        "'||empresa_consolidada.cgc||', IE: '||empresa_consolidada.ie||') '||e.razao_social,1,150) "
        "razao_social,",
        "       e.uf,",
        "       e.tipo_pessoa,",
        "       empresa_consolidada.incide_ipi,",
        "       empresa_consolidada.cgc,",
        "       empresa_consolidada.ie,",
        "       empresa_consolidada.qtde_cgc,",
        // Every code of the group, whole: a list cut short would lose companies and
        // turn a cut code into another company's.
        "       dbms_lob.substr(empresa_consolidada.lista_empresa) empresas_agrupadas",
        "  from zovir_ari.empresa e,",
        "       (select min(codigo_empresa) codigo_empresa,",
        "               substr(vazod.formata_cnpj(trim(cgc)),1,22) cgc,",
        "               count(cgc) qtde_cgc,",
        "               wm_concat(distinct codigo_empresa) lista_empresa,",
        "               vazod.formata_rg_inscricao(trim(inscricao_estadual),tipo_pessoa,uf  ) IE,",
        "               max(incide_ipi) incide_ipi",
        "          from zovir_ari.empresa",
        "         where vazod.permissao_empresa(codigo_empresa) = 1",
        "         group by trim(cgc),trim(inscricao_estadual),tipo_pessoa,uf) empresa_consolidada",
        " where empresa_consolidada.codigo_empresa = e.codigo_empresa",
        " order by e.cgc,empresa_consolidada.ie)",
        "order by razao",
    };
}

SqlLines SqlEmpresa() {
    return {
        "select  * from(",
        "select codigo_empresa,",
        "razao_social razao_social,",
        "uf,",
        "incide_ipi",
        "from zovir_ari.empresa",
        "where empresa.codigo_empresa in (select codigo_empresa from vazod.empresas_permitidas)",
        "and codigo_empresa = :codigo_empresa)",
        "order by razao_social",
    };
}

SqlLines SqlEmpresasNaoPermitidas() {
    return {
        "SELECT NUMERO FROM VAZOD.CLAUSULA_IN",
        " WHERE CHAVE = 9",
        "   AND NUMERO NOT IN (SELECT CODIGO_EMPRESA FROM VAZOD.EMPRESAS_PERMITIDAS)",
        " ORDER BY NUMERO",
    };
}

namespace {

// The grand totals every record of the main query carries.
void AddGrandTotals(SqlLines &sql) {
    for (const char *column :
         {"VALOR_CONTABIL", "BASE_CALCULO_ICMS", "BASE_CALCULO_IPI", "VALOR_ICMS", "VLR_IPI_ITEM",
          "VALOR_ICMS_ISENTAS", "VALOR_IPI_ISENTAS", "VALOR_ICMS_OUTRAS", "VALOR_IPI_OUTRAS"}) {
        sql.push_back(std::string("      ,SUM(SUM(NVL(N.") + column + ",0))) OVER() TOTAL_" +
                      column);
    }
}

// Company, state, CFOP and category tests shared by the main query's document branch
// and the summaries.
// CFOP (list 1) and category (list 2) tests: a 0 in the list lets every row pass.
// A document without an order category (an NF-e issued without an order) passes
// when the list holds the 0: an IN test is never true for NULL, and the book
// would lose it. A list of categories does not match it.
void AddListFilters(SqlLines &sql) {
    sql.insert(
        sql.end(),
        {
            "   AND NFS.CFOP IN ( SELECT NUMERO FROM VAZOD.CLAUSULA_IN WHERE CHAVE = 1",
            "                     UNION ALL",
            "                     SELECT NFS.CFOP FROM VAZOD.CLAUSULA_IN WHERE CHAVE  = 1 AND "
            "NUMERO = 0 )",
            "   AND ( NFS.CATEGORIA IN ( SELECT NUMERO FROM VAZOD.CLAUSULA_IN WHERE CHAVE = 2 )",
            "         OR EXISTS ( SELECT 1 FROM VAZOD.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = 0 ) "
            ")",
        });
}

void AddDocumentFilters(SqlLines &sql) {
    sql.insert(sql.end(), {
                              "   AND NFS.CODIGO_EMPRESA IN (SELECT NUMERO  CODIGO_EMPRESA FROM "
                              "VAZOD.CLAUSULA_IN WHERE CHAVE = 9 )",
                              "   AND NFS.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL",
                              "   AND NFS.UF           = DECODE(:UF, '', NFS.UF, :UF)",
                          });
    AddListFilters(sql);
}

// A voided-number-range branch (NF-e or NFC-e) of the main query.
void AddVoidBranch(SqlLines &sql, const char *especie, const char *table, bool nfe) {
    sql.insert(
        sql.end(),
        {
            "SELECT 0 VALOR_CONTABIL,",
            "       TRUNC(I.DATA_CRIACAO) DATA_EMISSAO,",
            std::string("       '") + especie + "' ESPECIE,",
            "       I.SERIE SERIE,",
            "       EMP.RAZAO_SOCIAL RAZAO_SOCIAL,",
            "       EMP.UF UF_EMPRESA,",
            "       CASE WHEN(I.NUMERO_INICIAL = I.NUMERO_FINAL)THEN TO_CHAR(I.NUMERO_INICIAL) "
            "ELSE (I.NUMERO_INICIAL ||' a '|| I.NUMERO_FINAL) END DOCUMENTO,",
            "       NULL CHAVE_ACESSO,",
            "       NULL CPF_CNPJ,",
            "       '' RG_INSCRICAO,",
            "       0 VALOR_TOTAL,",
            "       'Inutilizada' OBSERVACOES_LIVROS,",
            "       EMP.CODIGO_EMPRESA CODIGO_EMPRESA,",
            "       EMP.UF UF,",
            "       EMP.CGC CGC,",
            "       EMP.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL,",
            "       0 ID_NOTA_FISCAL,",
            "       0 EXIBE_OBS_NOTA_ANTERIOR,",
            "       NULL CFOP,",
            "       NULL VALOR_FUNDERSUL,",
            "       0 BASE_CALCULO_ICMS,",
            "       0 BASE_CALCULO_IPI,",
            "       0 VALOR_ICMS,",
            "       0 VLR_IPI_ITEM,",
            "       0 VALOR_ICMS_ISENTAS,",
            "       0 VALOR_IPI_ISENTAS,",
            "       0 VALOR_ICMS_OUTRAS,",
            "       0 VALOR_IPI_OUTRAS,",
            nfe ? "       I.ID_INUTILIZACAO_NFE ID_INUTILIZACAO_NFE,"
                : "       NULL ID_INUTILIZACAO_NFE,",
            nfe ? "       NULL ID_NFCE_INUTILIZACAO,"
                : "       I.ID_NFCE_INUTILIZACAO ID_NFCE_INUTILIZACAO,",
            "       MIN(EMP.CODIGO_EMPRESA)OVER() CODIGO_EMPRESA_RELATORIO",
            std::string("  FROM ") + table + " I,",
            "       ZOVIR_ARI.EMPRESA EMP,",
            "       RIVAV_UDO.PARAMETROS P",
            " WHERE EMP.CODIGO_EMPRESA = I.CODIGO_EMPRESA",
            "   AND EMP.CODIGO_EMPRESA IN (SELECT NUMERO  CODIGO_EMPRESA FROM VAZOD.CLAUSULA_IN "
            "WHERE CHAVE = 9 )",
            "   AND TRUNC(I.DATA_CRIACAO) BETWEEN :DATA_INICIAL AND :DATA_FINAL",
            nfe ? "   AND (I.NUMERO_PROTOCOLO IS NOT NULL or I.ID_PDV is not null)"
                : "   AND I.NUMERO_PROTOCOLO IS NOT NULL",
            "   AND EMP.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
            "   AND EMP.UF             = DECODE(:UF, '', EMP.UF, :UF)",
        });
    if (nfe) {
        sql.push_back("   AND (I.SERIE IN(P.SERIE_NOTA_FRETE, "
                      "P.SERIE_DEVOLUCAO_ENTRADA,P.SERIE_DEV_MATERIA_PRIMA) OR "
                      "(I.SERIE NOT IN(P.SERIE_NOTA_FRETE, "
                      "P.SERIE_DEVOLUCAO_ENTRADA,P.SERIE_DEV_MATERIA_PRIMA,"
                      "P.SERIE_MATERIA_PRIMA, P.SERIE_DEVOLUCAO_SAIDA)))");
    }
}

} // namespace

SqlLines SqlRelatorio() {
    SqlLines sql = {
        "SELECT SUM(N.VALOR_CONTABIL) VALOR_CONTABIL,",
        "       SUBSTR(N.OBSERVACOES_LIVROS || NVL((SELECT ' CFOP: '||MAX(NF.CFOP)||' - NF: "
        "'||NF.DOCUMENTO||' - SERIE:'||NF.SERIE FROM ZOVIR_ARI.V_NOTA_SAIDA_ICMS NF WHERE "
        "NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND NF.EXIBE_OBS_NOTA_ANTERIOR = 1 GROUP BY "
        "NF.DOCUMENTO, NF.SERIE),' ') || CASE WHEN SUM(N.VALOR_FUNDERSUL) > 0 THEN ' Fundersul: "
        "R$' || SUM(N.VALOR_FUNDERSUL) ELSE '' END, 1, 255) OBSERVACOES_LIVROS,",
        "       N.DATA_EMISSAO,",
        "       N.ESPECIE,",
        "       N.SERIE,",
        "       N.DOCUMENTO,",
        "       N.CPF_CNPJ,",
        "       N.RG_INSCRICAO,",
        "       N.VALOR_TOTAL,",
        "       N.CODIGO_EMPRESA,",
        "       N.UF,",
        "       N.CGC,",
        "       N.ID_NOTA_FISCAL,",
        "       N.ID_INUTILIZACAO_NFE,",
        "       N.ID_NFCE_INUTILIZACAO,",
        "       N.RAZAO_SOCIAL RAZAO_SOCIAL_2,",
        "       (SELECT EMP.RAZAO_SOCIAL FROM ZOVIR_ARI.EMPRESA EMP WHERE EMP.CODIGO_EMPRESA = "
        "N.CODIGO_EMPRESA_RELATORIO ) RAZAO_SOCIAL,",
        "       (SELECT EMP.TIPO_PESSOA FROM ZOVIR_ARI.EMPRESA EMP WHERE EMP.CODIGO_EMPRESA = "
        "N.CODIGO_EMPRESA_RELATORIO ) TIPO_PESSOA,",
        "       N.CHAVE_ACESSO||' ' CHAVE_ACESSO,",
        "       SUBSTR(VAZOD.FORMATA_RG_INSCRICAO(N.INSCRICAO_ESTADUAL,'J',N.UF_EMPRESA), 1, 255) "
        "INSCRICAO_ESTADUAL,",
        "       COUNT(N.ID_NOTA_FISCAL) OVER() TOTAL_NOTAS",
    };
    AddGrandTotals(sql);
    sql.insert(sql.end(),
               {
                   "  FROM (",
                   "/* Notas */",
                   "SELECT SUM(NVL(DECODE(NFS.ISENTA_VALOR_CONTABIL,1,0,NFS.VALOR_CONTABIL),0)) "
                   "VALOR_CONTABIL,",
                   "       NFS.DATA_EMISSAO DATA_EMISSAO,",
                   "       NFS.ESPECIE ESPECIE,",
                   "       NFS.SERIE SERIE,",
                   "       EMP.RAZAO_SOCIAL RAZAO_SOCIAL,",
                   "       EMP.UF UF_EMPRESA,",
                   "       TO_CHAR(NFS.DOCUMENTO) DOCUMENTO,",
                   "       NFS.CHAVE_ACESSO CHAVE_ACESSO,",
                   "       NFS.CPF_CNPJ CPF_CNPJ,",
                   "       NFS.RG_INSCRICAO RG_INSCRICAO,",
                   "       DECODE(NFS.ISENTA_VALOR_CONTABIL,1,0,NFS.VALOR_TOTAL) VALOR_TOTAL,",
                   "       NFS.OBSERVACOES_LIVROS OBSERVACOES_LIVROS,",
                   "       NFS.CODIGO_EMPRESA CODIGO_EMPRESA,",
                   "       NFS.UF UF,",
                   "       EMP.CGC CGC,",
                   "       EMP.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL,",
                   "       NFS.ID_NOTA_FISCAL ID_NOTA_FISCAL,",
                   "       NFS.EXIBE_OBS_NOTA_ANTERIOR EXIBE_OBS_NOTA_ANTERIOR,",
                   "       NFS.CFOP CFOP,",
                   "       SUM(NVL(NFS.VALOR_FUNDERSUL, '')) VALOR_FUNDERSUL,",
                   "       SUM(NVL(NFS.BASE_CALCULO_ICMS,0)) BASE_CALCULO_ICMS,",
                   "       SUM(NVL(NFS.BASE_CALCULO_IPI,0)) BASE_CALCULO_IPI,",
                   "       SUM(NVL(NFS.VALOR_ICMS,0)) VALOR_ICMS,",
                   "       SUM(NVL(NFS.VLR_IPI_ITEM,0)) VLR_IPI_ITEM,",
                   "       SUM(NVL(NFS.VALOR_ICMS_ISENTAS,0)) VALOR_ICMS_ISENTAS,",
                   "       SUM(NVL(NFS.VALOR_IPI_ISENTAS,0)) VALOR_IPI_ISENTAS,",
                   "       SUM(NVL(NFS.VALOR_ICMS_OUTRAS,0)) VALOR_ICMS_OUTRAS,",
                   "       SUM(NVL(NFS.VALOR_IPI_OUTRAS,0)) VALOR_IPI_OUTRAS,",
                   "       NULL ID_INUTILIZACAO_NFE,",
                   "       NULL ID_NFCE_INUTILIZACAO,",
                   "       MIN(NFS.CODIGO_EMPRESA)OVER() CODIGO_EMPRESA_RELATORIO",
                   "  FROM ZOVIR_ARI.V_NOTA_SAIDA_ICMS NFS,",
                   "       ZOVIR_ARI.EMPRESA EMP",
                   " WHERE EMP.CODIGO_EMPRESA = NFS.CODIGO_EMPRESA",
                   "   AND EMP.CODIGO_EMPRESA IN (SELECT NUMERO  CODIGO_EMPRESA FROM "
                   "VAZOD.CLAUSULA_IN WHERE CHAVE = 9 )",
                   "   AND NFS.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL",
                   "   AND NFS.CUPOM_FISCAL = 0",
                   "   AND NFS.UF           = DECODE(:UF, '', NFS.UF, :UF)",
               });
    AddListFilters(sql);
    sql.insert(sql.end(),
               {
                   " GROUP BY NFS.DATA_EMISSAO, NFS.DOCUMENTO, NFS.ESPECIE, NFS.SERIE, "
                   "EMP.RAZAO_SOCIAL, EMP.UF,",
                   "          NFS.CHAVE_ACESSO, NFS.CPF_CNPJ, NFS.RG_INSCRICAO, NFS.VALOR_TOTAL, "
                   "NFS.OBSERVACOES_LIVROS,",
                   "          NFS.CODIGO_EMPRESA, NFS.UF, EMP.CGC, EMP.INSCRICAO_ESTADUAL, "
                   "NFS.ID_NOTA_FISCAL,",
                   "          NFS.EXIBE_OBS_NOTA_ANTERIOR, NFS.CFOP, NFS.ISENTA_VALOR_CONTABIL",
                   "UNION ALL",
                   "/* Inutilizadas NF-e */",
               });
    AddVoidBranch(sql, "NFe", "ZARAV_OZA.INUTILIZACAO_NFE", true);
    sql.push_back("UNION ALL");
    sql.push_back("/* Inutilizadas NFC-e */");
    AddVoidBranch(sql, "NFC", "RUZUZ_AZE.nfce_inutilizacao", false);
    sql.insert(
        sql.end(),
        {
            " ORDER BY ID_NOTA_FISCAL, CFOP",
            "       ) N",
            " WHERE N.EXIBE_OBS_NOTA_ANTERIOR = 0",
            " GROUP BY N.DATA_EMISSAO, N.ESPECIE, N.SERIE, N.RAZAO_SOCIAL, N.DOCUMENTO, "
            "N.CHAVE_ACESSO,",
            "          N.CPF_CNPJ, N.RG_INSCRICAO, N.VALOR_TOTAL, N.OBSERVACOES_LIVROS, "
            "N.CODIGO_EMPRESA,",
            "          N.UF, N.CGC, N.INSCRICAO_ESTADUAL, N.UF_EMPRESA, N.ID_NOTA_FISCAL,",
            "          N.ID_INUTILIZACAO_NFE, N.ID_NFCE_INUTILIZACAO, N.CODIGO_EMPRESA_RELATORIO",
            " ORDER BY N.DATA_EMISSAO,",
            "          to_number(vazod.so_numero(N.DOCUMENTO)),",
            "          N.UF,",
            // Records of one date, number and state (an NF-e and an NFC-e of one
            // number, two series) follow a fixed order of their own, the same on
            // every database: series, species, then the record's identity.
            "          N.SERIE,",
            "          N.ESPECIE,",
            "          N.ID_NOTA_FISCAL,",
            "          NVL(N.ID_INUTILIZACAO_NFE, 0),",
            "          NVL(N.ID_NFCE_INUTILIZACAO, 0)",
        });
    return sql;
}

SqlLines SqlRelatorioDetalhe() {
    auto zeroIsNull = [](const char *column) {
        return std::string("       CASE WHEN (V.") + column + ") = 0 THEN NULL ELSE (V." + column +
               ") END " + column;
    };
    SqlLines sql = {
        "SELECT V.TIPO,",
        "       V.CFOP,",
        zeroIsNull("BASE_CALCULO") + ",",
        zeroIsNull("ALIQUOTA") + ",",
        zeroIsNull("VALOR_IMPOSTO") + ",",
        zeroIsNull("VALOR_ISENTAS") + ",",
        zeroIsNull("VALOR_OUTRAS"),
        "  FROM (",
        "/* ICMS */",
        "SELECT 'ICMS' TIPO,",
        "       CASE WHEN (NFE.SITUACAO_NFE IN ('C', 'G')) THEN NULL ELSE NFE.CFOP END CFOP,",
        "       SUM(NFE.BASE_CALCULO_ICMS) BASE_CALCULO,",
        "       (NFE.ALIQUOTA_ICMS) ALIQUOTA,",
        "       SUM(NFE.VALOR_ICMS) VALOR_IMPOSTO,",
        "       SUM(NFE.VALOR_ICMS_ISENTAS) VALOR_ISENTAS,",
        "       SUM(NFE.VALOR_ICMS_OUTRAS) VALOR_OUTRAS",
        "  FROM ZOVIR_ARI.V_NOTA_SAIDA_ICMS NFE",
        " WHERE NFE.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
        " GROUP BY NFE.SITUACAO_NFE, NFE.CFOP, NFE.ALIQUOTA_ICMS",
        "UNION ALL",
        "/* IPI */",
        "SELECT 'IPI' TIPO,",
        "       CASE WHEN (NFE.SITUACAO_NFE IN ('C', 'G')) THEN NULL ELSE NFE.CFOP END CFOP,",
        "       SUM(NFE.BASE_CALCULO_IPI) BASE_CALCULO,",
        "       (NFE.ALIQUOTA_IPI) ALIQUOTA,",
        "       SUM(NFE.VLR_IPI_ITEM) VALOR_IMPOSTO,",
        "       SUM(NFE.VALOR_IPI_ISENTAS) VALOR_ISENTAS,",
        "       SUM(NFE.VALOR_IPI_OUTRAS) VALOR_OUTRAS",
        "  FROM ZOVIR_ARI.V_NOTA_SAIDA_ICMS NFE",
        " WHERE NFE.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
        "   AND ((NFE.VLR_IPI_ITEM + NFE.VALOR_IPI_ISENTAS + NFE.VALOR_IPI_OUTRAS) > 0)",
        " GROUP BY NFE.SITUACAO_NFE, NFE.CFOP, NFE.ALIQUOTA_IPI",
        "UNION ALL",
        "/* INUTILIZAÇÃO */",
        "SELECT '' TIPO, NULL CFOP, 0 BASE_CALCULO, 0 ALIQUOTA, 0 VALOR_IMPOSTO, 0 VALOR_ISENTAS, "
        "0 VALOR_OUTRAS",
        "  FROM ZARAV_OZA.INUTILIZACAO_NFE I",
        " WHERE I.ID_INUTILIZACAO_NFE =:ID_INUTILIZACAO_NFE",
        "UNION ALL",
        "/* INUTILIZAÇÃO NFC*/",
        "SELECT '' TIPO, NULL CFOP, 0 BASE_CALCULO, 0 ALIQUOTA, 0 VALOR_IMPOSTO, 0 VALOR_ISENTAS, "
        "0 VALOR_OUTRAS",
        "  FROM RUZUZ_AZE.NFCE_INUTILIZACAO I",
        " WHERE I.ID_NFCE_INUTILIZACAO =:ID_NFCE_INUTILIZACAO",
        "       ) V",
        // Lines of one CFOP and tax (two rates) follow a fixed order of their own.
        " ORDER BY V.CFOP, V.TIPO, V.ALIQUOTA, V.BASE_CALCULO, V.VALOR_IMPOSTO, V.VALOR_ISENTAS,",
        "          V.VALOR_OUTRAS",
    };
    return sql;
}

namespace {

SqlLines SummaryHead(const std::string &groupColumn, const char *valorContabil) {
    return {
        "SELECT SUM(NFS.BASE_CALCULO_IPI) VALOR_TOTAL,",
        "       SUM(NFS.BASE_CALCULO_ICMS) BASE_CALC_ICMS,",
        "       SUM(NFS.VALOR_ICMS) VALOR_ICMS,",
        "       SUM(NFS.VALOR_ICMS_ISENTAS) VALOR_ICMS_ISENTAS,",
        "       SUM(NFS.VALOR_ICMS_OUTRAS) VALOR_ICMS_OUTRAS,",
        "       SUM(NFS.VLR_IPI_ITEM) VLR_IPI_ITEM,",
        "       SUM(NFS.VALOR_ICMS_ST) VALOR_ICMS_ST,",
        std::string("       ") + valorContabil + ",",
        "       NFS." + groupColumn,
    };
}

void AddSummaryConditions(SqlLines &sql) {
    sql.insert(sql.end(), {
                              "  FROM ZOVIR_ARI.V_NOTA_SAIDA_ICMS NFS",
                              " WHERE NFS.DOCUMENTO IS NOT NULL",
                              "   AND NFS.EXIBE_OBS_NOTA_ANTERIOR = 0",
                              "   AND NFS.ISENTA_VALOR_CONTABIL <> 1",
                              "   AND NFS.CUPOM_FISCAL = 0",
                              "   -- NÃO RELACIONAR NOTAS CANCELADAS E DENEGADAS",
                              "   AND NFS.SITUACAO_NFE NOT IN ('C','G')",
                          });
    AddDocumentFilters(sql);
}

} // namespace

SqlLines SqlResumoUF() {
    SqlLines sql = SummaryHead("UF", "SUM(NFS.VALOR_CONTABIL) VALOR_CONTABIL");
    AddSummaryConditions(sql);
    sql.insert(sql.end(), {" GROUP BY NFS.UF", " ORDER BY NFS.UF"});
    return sql;
}

SqlLines SqlResumoCFOP() {
    SqlLines sql = SummaryHead("CFOP", "SUM(NVL(NFS.VALOR_CONTABIL,0)) VALOR_CONTABIL");
    AddSummaryConditions(sql);
    sql.insert(sql.end(), {" GROUP BY NFS.CFOP", " ORDER BY NFS.CFOP"});
    return sql;
}

SqlLines SqlResumoSubst() {
    SqlLines sql = {
        "SELECT SUM(NFS.BASE_CALCULO_ICMS_ST) BASE_CALCULO,",
        "       SUM(NFS.VALOR_ICMS_ST) ICMS,",
        "       SUM(NVL(NFS.VALOR_CONTABIL,0)) VALOR_CONTABIL,",
        "       SUM(SUM(NFS.BASE_CALCULO_ICMS_ST)) OVER()  TOTAL_BASE_CALCULO,",
        "       SUM(SUM(NFS.VALOR_ICMS_ST))     OVER()      TOTAL_ICMS,",
        "       NFS.CFOP",
    };
    AddSummaryConditions(sql);
    sql.insert(sql.end(),
               {"   AND NFS.VALOR_ICMS_ST > 0", " GROUP BY NFS.CFOP", " ORDER BY NFS.CFOP"});
    return sql;
}

SqlLines SqlSemMovimentacao() {
    SqlLines sql = {
        "SELECT /*PRG#2133*/ E.RAZAO_SOCIAL RAZAO_SOCIAL,",
        "E.CGC CGC,",
        "E.TIPO_PESSOA TIPO_PESSOA,",
        "SUBSTR(VAZOD.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL,'J',E.UF),1,200) "
        "INSCRICAO_ESTADUAL,",
    };
    for (const char *column :
         {"TOTAL_VALOR_CONTABIL", "TOTAL_BASE_CALCULO_ICMS", "TOTAL_BASE_CALCULO_IPI",
          "TOTAL_VALOR_ICMS", "TOTAL_VLR_IPI_ITEM", "TOTAL_VALOR_ICMS_ISENTAS",
          "TOTAL_VALOR_IPI_ISENTAS", "TOTAL_VALOR_ICMS_OUTRAS"}) {
        sql.push_back(std::string("0 ") + column + ",");
    }
    sql.insert(sql.end(), {
                              "0 TOTAL_VALOR_IPI_OUTRAS",
                              "FROM zovir_ari.empresa E",
                              "WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                          });
    return sql;
}

SqlLines SqlLookupCfop() {
    return {
        "select distinct TRUNC(codigo_natureza_operacao) CFOP, nome \"Descrição\", 'Entrada' "
        "\"Operação\"",
        "  from zarav_oza.natureza_operacao",
        " where ativo = 1",
        "   and operacao = 'S'",
        " order by CFOP",
    };
}

SqlLines SqlLookupCategoria() {
    return {
        "select z.* from (",
        "select c.sequencial_categoria_pedido \"Código\", c.descricao \"Descrição\"",
        "  from rivav_udo.categoria_pedido c) z",
        " order by \"Código\"",
    };
}

SqlLines SqlLookupUf() {
    return {
        "select * from (",
        "select e.uf \"UF\", e.nome \"Nome\"",
        "  from zarav_oza.estado e)",
    };
}

} // namespace vazod::saidas
