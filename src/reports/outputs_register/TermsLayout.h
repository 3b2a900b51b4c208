#pragma once
// The pages of the terms of a bound book: a termo de abertura or de encerramento on
// an A4 sheet, in the register's font, under the book's heading.

#include <string>
#include <vector>

#include "core/DateTime.h"
#include "outputs_register/BookTerms.h"
#include "report/PageModel.h"
#include "report/Report.h"
#include "report/TextComponents.h"

namespace vazod::saidas {

// The establishment the terms identify, from the stand-in's company row.
struct TermCompany {
    std::string razaoSocial;
    std::string endereco; // empty when the company row holds none
    std::string municipio, uf;
    std::string inscricaoEstadual;
    std::string numero; // CNPJ, or CPF for a person
    bool cpf = false;
};

// Reads the company `codigoEmpresa` (raises core::Exception when there is none).
TermCompany ReadTermCompany(const std::string &codigoEmpresa);

// The lines of a term's text, top to bottom; an empty string is a blank line.
// `emitido` is the day the term is signed.
std::vector<std::string> TermLines(const TermSheet &term, const TermCompany &company,
                                   core::TDateTime emitido);

class TermsLayout {
  public:
    // `periodo`: the run's period as the register's heading prints it.
    TermsLayout(TermCompany company, std::string periodo, core::TDateTime emitido);
    TermsLayout(const TermsLayout &) = delete;
    TermsLayout &operator=(const TermsLayout &) = delete;

    // The page of `term`, for the absolute page number of the register's page beside it.
    report::Page PageOf(const TermSheet &term, int absolutePageNo);

  private:
    static constexpr int kLines = 16;
    TermCompany company_;
    core::TDateTime emitido_;
    report::TppReport report_{"ppReportTermos"};
    report::TppLabel *livro_ = nullptr, *folha_ = nullptr, *titulo_ = nullptr;
    std::vector<report::TppLabel *> lines_;
};

} // namespace vazod::saidas
