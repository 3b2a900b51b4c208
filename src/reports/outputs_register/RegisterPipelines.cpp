#include "outputs_register/RegisterPipelines.h"

#include "data/RotinasBanco.h"
#include "outputs_register/RegisterSql.h"

namespace vazod::saidas {
namespace {

void Define(db::TQuery &query, const char *name, const SqlLines &sql) {
    query.Name = name;
    query.DatabaseName = kDataBaseAlias;
    for (const auto &line : sql)
        query.SQL.Add(line);
}

} // namespace

RegisterPipelines::RegisterPipelines()
    : ds_Empresa(&Q_Empresa), ds_Relatorio(&Q_Relatorio), ds_RelatorioDetalhes(&Q_RelatorioDetalhe),
      ds_UF(&Q_UF), ds_CFOP(&Q_CFOP), DS_Subst(&Q_Subst), DS_SemMovimentacao(&Q_SemMovimentacao),
      ppBDEPipeline1("ppBDEPipeline1", &ds_Relatorio),
      ppDBPipelineDetalhe("ppDBPipelineDetalhe", &ds_RelatorioDetalhes),
      ppBDEPipelineUF("ppBDEPipelineUF", &ds_UF), ppBDEPipelineCFOP("ppBDEPipelineCFOP", &ds_CFOP),
      ppBDEPipelineSubst("ppBDEPipelineSubst", &DS_Subst),
      BDESemMovimentacao("BDESemMovimentacao", &DS_SemMovimentacao) {
    Define(Q_Empresa, "Q_Empresa", SqlEmpresa());
    Define(Q_Relatorio, "Q_Relatorio", SqlRelatorio());
    Define(Q_RelatorioDetalhe, "Q_RelatorioDetalhe", SqlRelatorioDetalhe());
    Define(Q_UF, "Q_UF", SqlResumoUF());
    Define(Q_CFOP, "Q_CFOP", SqlResumoCFOP());
    Define(Q_Subst, "Q_Subst", SqlResumoSubst());
    Define(Q_SemMovimentacao, "Q_SemMovimentacao", SqlSemMovimentacao());
    Define(Q_EmpresasNaoPermitidas, "Q_EmpresasNaoPermitidas", SqlEmpresasNaoPermitidas());

    // Dates computed by the statements read as dates.
    Q_Relatorio.SetFieldType("DATA_EMISSAO", db::TFieldType::ftDateTime);
    // The tax lines follow the current document.
    Q_RelatorioDetalhe.SetDataSource(&ds_Relatorio);
    ppDBPipelineDetalhe.SetMasterPipeline(&ppBDEPipeline1);
}

} // namespace vazod::saidas
