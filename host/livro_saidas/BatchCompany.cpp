#include "BatchCompany.h"

#include "BatchErrors.h"
#include "data/RotinasBanco.h"
#include "db/TQuery.h"
#include "outputs_register/RegisterLookups.h"
#include "outputs_register/RegisterSql.h"

namespace vazod::saidas::batch {

ConsolidatedCompany ChooseCompany(int code) {
    db::TQuery list(kDataBaseAlias);
    for (const auto &line : SqlQryEmpresa())
        list.SQL.Add(line);
    list.Open();
    if (!LocateConsolidatedCompany(list, code)) throw Invalid{"Empresa não cadastrada."};
    return ReadConsolidatedCompany(list);
}

} // namespace vazod::saidas::batch
