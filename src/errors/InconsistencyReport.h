#pragma once
// The printed list of accounting inconsistencies: A4 portrait, a header with the
// title, company and period, one detail line per row with the whole description,
// and a footer with the issue date and page number.

#include "report/Report.h"
#include "report/TextComponents.h"

namespace vazod::saidas {

struct InconsistencyReportLabels {
    report::TppLabel *empresa = nullptr; // pplbEmpresa
    report::TppLabel *periodo = nullptr; // pplbPeriodo
};

InconsistencyReportLabels BuildInconsistencyReport(report::TppReport &report,
                                                   report::TppDataPipeline *pipeline);

} // namespace vazod::saidas
