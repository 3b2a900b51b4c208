#pragma once
// The conferência's report: its own pages (A4 landscape), never sheets of a bound
// book. Each page is headed "Conferência do Registro de Saídas" with the company,
// its CNPJ, the period and "Página N de M"; first the summary (documents in the
// book, XML read, skipped and why, matched, findings by kind, or "Nenhuma divergência
// encontrada."), then one section per kind of finding. The same report goes to the
// preview, a printer and a PDF file.

#include <functional>
#include <memory>
#include <string>

#include "conferencia/Conferencia.h"
#include "report/MemoryPipeline.h"
#include "report/Report.h"
#include "report/TextComponents.h"

namespace vazod::saidas::conferencia {

class ConferenciaReport {
  public:
    explicit ConferenciaReport(const ConferenciaResult &result);
    ConferenciaReport(const ConferenciaReport &) = delete;
    ConferenciaReport &operator=(const ConferenciaReport &) = delete;

    // The report, its page count known (it is laid out once to count them).
    report::TppReport &Report() { return report_; }
    int Pages() const { return pages_; }

  private:
    void Rows(const ConferenciaResult &r);
    void Layout(const ConferenciaResult &r);

    report::TppMemoryPipeline rows_;
    report::TppReport report_{"ppReportConferencia"};
    report::TppLabel *pagina_ = nullptr;
    int pages_ = 0;
};

// The report into `file`, written beside it and renamed when complete; `pageMade`
// is told the count of pages made so far after each one.
void WriteConferenciaPdf(const ConferenciaResult &result, const std::string &file,
                         const std::function<void(int pages)> &pageMade = {});

} // namespace vazod::saidas::conferencia
