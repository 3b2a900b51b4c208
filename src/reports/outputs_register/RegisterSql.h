#pragma once
// The stored SQL texts of the outputs register, in the host database's own (Oracle)
// dialect, as lists of lines. The engine translates them for the database it runs on.

#include <string>
#include <vector>

namespace vazod::saidas {

using SqlLines = std::vector<std::string>;

SqlLines SqlQryEmpresa();            // consolidated companies of the parameter screen
SqlLines SqlEmpresa();               // Q_Empresa: the chosen company, if the user may see it
SqlLines SqlEmpresasNaoPermitidas(); // the companies of list 9 the user may not see
SqlLines SqlRelatorio();             // Q_Relatorio: one record per document or voided range
SqlLines SqlRelatorioDetalhe();      // Q_RelatorioDetalhe: a record's tax lines
SqlLines SqlResumoUF();              // Q_UF
SqlLines SqlResumoCFOP();            // Q_CFOP
SqlLines SqlResumoSubst();           // Q_Subst
SqlLines SqlSemMovimentacao();       // Q_SemMovimentacao
SqlLines SqlLookupCfop();            // CFOP lookup list
SqlLines SqlLookupCategoria();       // order-category lookup list
SqlLines SqlLookupUf();              // state lookup list

} // namespace vazod::saidas
