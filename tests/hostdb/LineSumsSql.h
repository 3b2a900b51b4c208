#pragma once
// The statements both stand-ins' line-sum tests run (SQLite: LineSumsTest.cpp,
// PostgreSQL: PostgresStandInTest.cpp): they read the same on either engine.

#include <string>

namespace vazod::hostdb::test {

// Lines whose kept sums differ from the items' own sums, either way round.
inline std::string LinesOutOfStepSql() {
    const std::string amounts =
        "round(sum(valor_contabil), 2), round(sum(base_calculo_icms), 2), "
        "round(sum(valor_icms), 2), round(sum(valor_icms_isentas), 2), "
        "round(sum(valor_icms_outras), 2), round(sum(base_calculo_ipi), 2), "
        "round(sum(valor_ipi), 2), round(sum(valor_ipi_isentas), 2), "
        "round(sum(valor_ipi_outras), 2), round(sum(base_calculo_icms_st), 2), "
        "round(sum(valor_icms_st), 2), round(sum(valor_fundersul), 2)";
    const std::string fromItems = "SELECT id_nota_fiscal, cfop, aliquota_icms, aliquota_ipi, " +
                                  amounts +
                                  " FROM zovir_ari.nota_fiscal_saida_item GROUP BY 1, 2, 3, 4";
    const std::string kept = "SELECT id_nota_fiscal, cfop, aliquota_icms, aliquota_ipi, " +
                             amounts +
                             " FROM zovir_ari.nota_fiscal_saida_linha GROUP BY 1, 2, 3, 4";
    return "SELECT (SELECT count(*) FROM (" + fromItems + " EXCEPT " + kept +
           ") a) + (SELECT count(*) FROM (" + kept + " EXCEPT " + fromItems + ") b)";
}

// A new item (number 999) in document `id`'s first line, copied from its first item,
// with an accounting value of 100.10.
inline std::string InsertItemSql(const std::string &id) {
    return "INSERT INTO zovir_ari.nota_fiscal_saida_item SELECT id_nota_fiscal, 999, "
           "codigo_produto, descricao_produto, ncm, unidade, quantidade, valor_unitario, "
           "valor_produto, cfop, cst_icms, aliquota_icms, base_calculo_icms, valor_icms, "
           "valor_icms_isentas, valor_icms_outras, base_calculo_icms_st, valor_icms_st, "
           "aliquota_ipi, base_calculo_ipi, valor_ipi, valor_ipi_isentas, valor_ipi_outras, "
           "valor_fundersul, 100.10 FROM zovir_ari.nota_fiscal_saida_item WHERE "
           "id_nota_fiscal = " +
           id + " ORDER BY sequencia LIMIT 1";
}

} // namespace vazod::hostdb::test
