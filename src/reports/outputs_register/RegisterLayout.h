#pragma once
// The printed layouts of the outputs register: the register itself (ppReport1, with
// its tax-line child report and the three summary sections) and the no-movement page
// (RB_SemMovimentacao). Built once, from the pipelines; nothing here decides
// anything at print time: the register's run sets the events, captions and
// visibility through the named components below.

#include <vector>

#include "outputs_register/LayoutKit.h"
#include "outputs_register/RegisterPipelines.h"
#include "report/Graphics.h"
#include "report/Report.h"
#include "report/TextComponents.h"

namespace vazod::saidas {

struct RegisterLayout {
    explicit RegisterLayout(RegisterPipelines &pipelines);
    RegisterLayout(const RegisterLayout &) = delete;
    RegisterLayout &operator=(const RegisterLayout &) = delete;

    // --- the register
    report::TppReport ppReport1{"ppReport1"};
    report::TppBand *ppHeaderBand1 = nullptr;
    report::TppBand *ppDetailBand1 = nullptr;
    report::TppBand *ppFooterBand1 = nullptr;
    report::TppBand *ppSummaryBand1 = nullptr;
    report::TppGroup *ppGroup2 = nullptr; // company, outer
    report::TppGroup *ppGroup1 = nullptr; // document, inner
    report::TppBand *ppGroupFooterBand2 = nullptr;
    // page header
    report::TppLabel *ppLblPerido = nullptr;
    report::TppLabel *ppLblNumLivro = nullptr;
    report::TppLabel *ppLabel33 = nullptr;   // "Folha: 002"
    report::TppLabel *pplblTransp = nullptr; // "Valor de Transporte:"
    report::TppShape *ppShape1 = nullptr;
    report::TppLabel *ppLblVlrTransp = nullptr;
    // page footer
    report::TppDBCalc *ppDBCalc8 = nullptr; // running VALOR_CONTABIL
    // company totals, IPI row
    report::TppLabel *pplbTotalIPI = nullptr;
    report::TppDBText *ppDBTotalBaseIPI = nullptr;
    report::TppDBText *ppDBTotalIPI = nullptr;
    report::TppDBText *ppDBTotalIPIIsentas = nullptr;
    report::TppDBText *ppDBTotalIPIOutras = nullptr;
    // tax lines
    report::TppSubReport *ppSubReport1 = nullptr;
    report::TppBand *ppGroupHeaderBand3 = nullptr;
    report::TppBand *ppDetailBand3 = nullptr;
    report::TppDBText *ppDBTxtCFOP = nullptr;
    // summaries (section sub-reports in the summary band: tax substitution, state, CFOP)
    report::TppSubReport *ppSubReportSubs = nullptr;
    report::TppSubReport *ppSubReportUF = nullptr;
    report::TppSubReport *ppSubReportCFOP = nullptr;
    report::TppBand *ppTitleBandUF = nullptr;   // BeforePrint: the register's header handler
    report::TppBand *ppTitleBandCFOP = nullptr; // idem
    // The tax-substitution summary prints no book or sheet, but its page takes a sheet.
    report::TppBand *ppTitleBandSubs = nullptr;
    report::TppLabel *ppLabel49 = nullptr; // state summary: period
    report::TppLabel *ppLabel51 = nullptr; //   book
    report::TppLabel *ppLabel52 = nullptr; //   "Folha: ..."
    report::TppLabel *ppLabel68 = nullptr; // CFOP summary: period
    report::TppLabel *ppLabel70 = nullptr; //   book
    report::TppLabel *ppLabel71 = nullptr; //   "Folha: ..."
    // "CNPJ:" or "CPF:" with its mask, in the page header and both summary titles
    std::vector<layout::CompanyNumber> companyNumbers;

    // --- the no-movement page
    report::TppReport RB_SemMovimentacao{"RB_SemMovimentacao"};
    report::TppBand *ppHeaderBand3 = nullptr;
    report::TppLabel *ppLblPeridoSemMovimentacao = nullptr;
    report::TppLabel *ppLblNumLivroSemMovimentacao = nullptr;
    report::TppLabel *pplFolhaSemMovimentacao = nullptr;
    report::TppLabel *pplbTotalIPI2 = nullptr;
    layout::CompanyNumber companyNumberSemMovimentacao;
};

} // namespace vazod::saidas
