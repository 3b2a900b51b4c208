#include "report/Graphics.h"

#include "report/Report.h"

namespace vazod::report {

TppSubReport::TppSubReport(std::string name, SubReportType type)
    : TppComponent(ComponentKind::SubReport, std::move(name)), Type(type),
      report_(std::make_unique<TppReport>(Name)) {}

TppSubReport::~TppSubReport() = default;

} // namespace vazod::report
