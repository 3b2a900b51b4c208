#include "CompanyChoice.h"

#include "core/Text.h"
#include "db/TQuery.h"
#include "outputs_register/RegisterSql.h"

namespace vazod::saidas::batch {

std::optional<ConsolidatedCompany> FindConsolidatedCompany(int code) {
    db::TQuery q;
    q.DatabaseName = "Data_Base";
    for (const auto &line : SqlQryEmpresa()) q.SQL.Add(line);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const std::string list = q.FieldByName("empresas_agrupadas").AsString();
        for (const std::string &item : core::Split(list, ',')) {
            int member = 0;
            if (core::TryStrToInt(item, member) && member == code)
                return ConsolidatedCompany{q.FieldByName("codigo_empresa").AsString(), list,
                                           q.FieldByName("razao_social").AsString()};
        }
    }
    return std::nullopt;
}

} // namespace vazod::saidas::batch
