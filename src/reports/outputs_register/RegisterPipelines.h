#pragma once
// The register's queries, data sources and report pipelines, named as the report
// definitions name them. The layouts read their records through the pipelines.

#include "db/TDataSource.h"
#include "db/TQuery.h"
#include "report_db/TppBDEPipeline.h"

namespace vazod::saidas {

struct RegisterPipelines {
    RegisterPipelines();
    RegisterPipelines(const RegisterPipelines &) = delete;
    RegisterPipelines &operator=(const RegisterPipelines &) = delete;

    db::TQuery Q_Empresa, Q_Relatorio, Q_RelatorioDetalhe, Q_UF, Q_CFOP, Q_Subst, Q_SemMovimentacao;
    // The companies of list 9 that the user may not see (none, for a list of QryEmpresa).
    db::TQuery Q_EmpresasNaoPermitidas;
    db::TDataSource ds_Empresa, ds_Relatorio, ds_RelatorioDetalhes, ds_UF, ds_CFOP, DS_Subst,
        DS_SemMovimentacao;
    report::TppBDEPipeline ppBDEPipeline1, ppDBPipelineDetalhe, ppBDEPipelineUF, ppBDEPipelineCFOP,
        ppBDEPipelineSubst, BDESemMovimentacao;
};

} // namespace vazod::saidas
