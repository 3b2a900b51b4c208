#include "outputs_register/OutputsRegister.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/FormatFloat.h"
#include "core/Text.h"
#include "core/Variant.h"
#include "data/RotinasBanco.h"
#include "db/FieldLookup.h"
#include "db/TDatabase.h"
#include "outputs_register/AmountCheck.h"
#include "outputs_register/BookSettings.h"
#include "outputs_register/TermsDevice.h"
#include "report/HeadStart.h"

namespace vazod::saidas {

using core::Variant;

TOutputsRegister::TOutputsRegister() {
    BindHandlers();
}

// Prepare takes these texts once, before its first OpenWithPeriod, and each later open writes the
// query's SQL from them again.
void TOutputsRegister::SaveDesignSql() {
    bkp_relatorio = data.Q_Relatorio.SQL.Text();
    bkp_uf = data.Q_UF.SQL.Text();
    bkp_cfop = data.Q_CFOP.SQL.Text();
    bkp_subst = data.Q_Subst.SQL.Text();
}

void TOutputsRegister::WriteList(InListKey key, const std::vector<std::int32_t> &codes,
                                 const std::optional<std::string> &lines) {
    LimpaClausulaIn(key);
    // A memo's lines are read here, so that a line that is not a number stops the run
    // with the list cleared, as the lists are written in order.
    const std::vector<std::int32_t> read = lines ? CodesOfLines(*lines) : codes;
    if (read.empty()) {
        // One 0 lets every code pass.
        InsereClausulaIn(key, Variant::FromByte(0));
        return;
    }
    for (const std::int32_t code : read)
        InsereClausulaIn(key, Variant::FromInteger(code));
}

void TOutputsRegister::WriteCompanies(const ConsolidatedCompany &empresa) {
    LimpaClausulaIn(kInListEmpresas);
    for (const std::int32_t code : CompanyCodes(empresa))
        InsereClausulaIn(kInListEmpresas, Variant::FromInteger(code));
    RefuseCompaniesNotPermitted();
}

void TOutputsRegister::RefuseCompaniesNotPermitted() {
    // The book prints the documents of every company of list 9: each must be one the
    // user may see, however the list was made.
    db::TQuery &check = data.Q_EmpresasNaoPermitidas;
    check.Close();
    check.Open();
    if (!check.IsEmpty())
        throw ERegisterValidation("Empresa " + check.Fields[0].AsString() +
                                      " não permitida ao usuário.",
                                  RegisterControl::Lkcb_Empresa);
}

// Reads the open company record, so Q_Empresa must be positioned first. Visibility is set both
// ways, because the layout is reused and would otherwise keep the previous company's choice.
void TOutputsRegister::ApplyIpiSwitch() {
    const bool ipi = data.Q_Empresa.FieldByName("incide_ipi").AsString() == "1";
    layout.pplbTotalIPI->Visible = ipi;
    layout.ppDBTotalBaseIPI->Visible = ipi;
    layout.ppDBTotalIPI->Visible = ipi;
    layout.ppDBTotalIPIIsentas->Visible = ipi;
    layout.ppDBTotalIPIOutras->Visible = ipi;
    layout.pplbTotalIPI2->Visible = ipi;
}

// `until` is separate from the parameters' last day so that a head start can read fewer days. With
// `active` false the query is left closed but complete, ready for its pipeline to open.
void TOutputsRegister::OpenWithPeriod(db::TQuery &query, const std::string &sql,
                                      const RegisterParameters &p, bool active,
                                      core::TDateTime until) {
    query.Close();
    query.SQL.SetText(sql);
    query.ParamByName("DATA_INICIAL").SetAsDateTime(std::trunc(p.dataInicial));
    query.ParamByName("DATA_FINAL").SetAsDateTime(std::trunc(until));
    query.ParamByName("UF").SetAsString(p.uf);
    query.SetActive(active);
}

TOutputsRegister::Outcome TOutputsRegister::Prepare(const RegisterParameters &p,
                                                    core::TDateTime readUntil) {
    if (bkp_relatorio.empty()) SaveDesignSql();

    data.Q_Empresa.Close();
    data.Q_Empresa.ParamByName("codigo_empresa").SetAsString(p.empresa->codigoEmpresa);
    data.Q_Empresa.Open();
    if (data.Q_Empresa.IsEmpty())
        throw ERegisterValidation("Empresa não cadastrada.", RegisterControl::Lkcb_Empresa);

    WriteList(kInListCategorias, p.categorias, p.categoriaLines);
    WriteList(kInListCfop, p.cfops, p.cfopLines);
    WriteCompanies(*p.empresa);
    ApplyIpiSwitch();
    layout.ppGroup2->BreakName = "CGC";

    OpenWithPeriod(data.Q_Relatorio, bkp_relatorio, p, true, readUntil);
    data.Q_RelatorioDetalhe.Close();
    data.Q_RelatorioDetalhe.Open();

    periodo = core::DateToStr(p.dataInicial) + " a " + core::DateToStr(p.dataFinal);
    numbering.StartRun(p.numLivro, p.numFolha);
    numbering.SetRunPeriod(std::trunc(p.dataInicial), std::trunc(p.dataFinal));
    chkUF_ = p.chkUF;
    chkCFOP_ = p.chkCFOP;

    if (data.Q_Relatorio.IsEmpty()) {
        data.Q_Relatorio.Close();
        PrepareSemMovimentacao(p);
        return Outcome::NoMovement;
    }
    for (const layout::CompanyNumber &number : layout.companyNumbers)
        number.Show(data.Q_Relatorio.FieldByName("TIPO_PESSOA").AsString());

    // The summaries print after the last document: their queries run when their
    // pages are made (or the workbook reads them), so that page 1 does not wait for them.
    OpenWithPeriod(data.Q_CFOP, bkp_cfop, p, false);
    OpenWithPeriod(data.Q_UF, bkp_uf, p, false);
    OpenWithPeriod(data.Q_Subst, bkp_subst, p, false);
    data.ppBDEPipelineCFOP.OpenDataSource = p.chkCFOP;
    data.ppBDEPipelineUF.OpenDataSource = p.chkUF;
    data.ppBDEPipelineSubst.OpenDataSource = p.chkSubsTributaria;
    layout.ppLabel49->Caption = periodo;
    layout.ppLabel68->Caption = periodo;
    layout.ppSubReportUF->Visible = p.chkUF;
    layout.ppSubReportCFOP->Visible = p.chkCFOP;
    layout.ppSubReportSubs->Visible = p.chkSubsTributaria;
    return Outcome::Register;
}

namespace {

// The records of an open dataset, counted up to `limit` in the dataset itself; a row
// window that holds them lets it go back to the first without running it again.
int64_t RecordsUpTo(db::TQuery &query, int64_t limit) {
    if (!query.Active() || query.IsEmpty()) return 0;
    // Asks for record `limit` and reads back how far the move got: 250 records against a limit of
    // 400 give 250. First then returns to the start, where the report has to begin.
    query.SetRecNo(limit);
    const int64_t records = query.RecNo();
    query.First();
    return records;
}

} // namespace

// Returns a head start with the queries holding the first days only, or null when the period is to
// be read at once. After null the queries may still hold a trial range, so the caller must run
// Prepare for the whole period.
std::shared_ptr<report::TppHeadStart>
TOutputsRegister::PrepareHeadStart(const RegisterParameters &p) {
    // Runs with terms are excluded: PrepareTerms may have to count the pages of the whole period
    // before the first one goes out.
    if (p.imprimirTermos || HeadStartRecords <= 0) return nullptr;
    db::TQuery &query = data.Q_Relatorio;
    // Puts the window size back on every way out, an exception included. `query` must stay
    // declared before `saved`, whose initial value is read through it.
    struct RestoreRowWindowSize {
        db::TQuery &query;
        size_t saved = query.RowWindowSize;
        ~RestoreRowWindowSize() { query.RowWindowSize = saved; } // from the next open on
    } window{query};
    query.RowWindowSize = std::max(window.saved, static_cast<size_t>(HeadStartRecords) + 1);

    const core::TDateTime first = std::trunc(p.dataInicial), last = std::trunc(p.dataFinal);
    // The head grows from one day until it holds the records wanted: by the records a
    // day it found so far, with a quarter to spare, and at least twice as long. A
    // period that runs out first is short enough to read at once.
    for (int64_t days = 1; first + days - 1 < last;) {
        // The first trial, with `days` at 1, reads the first day alone. A trial without movement
        // counts as 0 records and the range simply grows.
        const int64_t records = Prepare(p, first + days - 1) == Outcome::Register
                                    ? RecordsUpTo(query, HeadStartRecords)
                                    : 0;
        if (records < HeadStartRecords) {
            // Wanting 400 records and finding 50 in 1 day gives 500 / 50 + 1 = 11 days for the
            // next trial. With none found there is no rate to divide by, so the range just
            // doubles.
            const int64_t wanted =
                records == 0 ? 0 : (HeadStartRecords * days * 5 / 4) / records + 1;
            days = std::max(days * 2, wanted);
            continue;
        }
        auto head = std::make_shared<report::TppHeadStart>();
        // Pages shown while the rest is read: well within the head's (a page holds
        // about forty records), so that what follows the head cannot change them.
        head->PageLimit = static_cast<int>(std::max<int64_t>(1, HeadStartRecords / 100));
        // `p` is captured by value because the call comes after this function has returned; this
        // object itself must still exist then.
        head->ReadWhole = [this, p] { ReadWholePeriod(p); };
        // The same reading, sent through WithQueries so that RunQueries, when set, decides how it
        // is run.
        head->ReadWholeHere = [this, p] { WithQueries([&] { ReadWholePeriod(p); }); };
        // Both lambdas share ownership of the connection, so interrupting or resuming does not go
        // through the query object.
        const std::shared_ptr<dbe::Connection> connection = query.Database().Connection();
        head->Interrupt = [connection] { connection->Interrupt(); };
        head->Resume = [connection] { connection->ClearInterrupt(); };
        return head;
    }
    return nullptr;
}

// A RunQueries hook must finish the call before it returns: Run's lambda writes to that function's
// locals by reference, and they are read right afterwards.
void TOutputsRegister::WithQueries(const std::function<void()> &queries) {
    if (RunQueries)
        RunQueries(queries);
    else
        queries();
}

void TOutputsRegister::ReadWholePeriod(const RegisterParameters &p) {
    // The head had documents, so the whole has them, unless they were deleted meanwhile.
    if (Prepare(p) != Outcome::Register)
        throw core::Exception("Os documentos do período mudaram durante a visualização. "
                              "Visualize o relatório novamente.");
}

void TOutputsRegister::PrepareSemMovimentacao(const RegisterParameters &p) {
    data.Q_SemMovimentacao.Close();
    data.Q_SemMovimentacao.ParamByName("CODIGO_EMPRESA")
        .SetAsFloat(core::StrToFloat(p.empresa->codigoEmpresa));
    // Opened here to read the person type for the CNPJ or CPF mask.
    data.Q_SemMovimentacao.Open();
    layout.companyNumberSemMovimentacao.Show(
        data.Q_SemMovimentacao.FieldByName("TIPO_PESSOA").AsString());
}

report::TppReport &TOutputsRegister::ReportFor(Outcome outcome) {
    return outcome == Outcome::Register ? layout.ppReport1 : layout.RB_SemMovimentacao;
}

TOutputsRegister::Outcome TOutputsRegister::Preview(const RegisterParameters &p,
                                                    const Output &show) {
    ValidateRegisterParameters(p);
    return Run(p, show, true);
}

TOutputsRegister::Outcome TOutputsRegister::Print(const RegisterParameters &p,
                                                  const Output &print) {
    ValidateRegisterParameters(p);
    return Run(p, print, false);
}

TOutputsRegister::Outcome TOutputsRegister::Run(const RegisterParameters &p, const Output &output,
                                                bool preview) {
    Outcome outcome = Outcome::Register;
    std::shared_ptr<report::TppHeadStart> head;
    auto queries = [&] {
        if (preview) head = PrepareHeadStart(p);
        // With a head start `outcome` keeps its initial Register, which is right because a head is
        // made only from days that have documents.
        if (!head) outcome = Prepare(p);
    };
    WithQueries(queries);
    // The no-movement page's pipeline opens its dataset only while the page is made.
    const bool noMovement = outcome == Outcome::NoMovement;
    data.BDESemMovimentacao.OpenDataSource = noMovement;
    report::TppReport &report = ReportFor(outcome);
    report.HeadStart = head;
    // Shared by the normal and the failing way out. WrapDevice is cleared before the terms objects
    // because its lambda dereferences both. Only a preview closes the main dataset; after a print
    // it stays open.
    auto after = [&] {
        report.HeadStart = nullptr;
        report.WrapDevice = nullptr;
        bookTerms.reset();
        termsLayout.reset();
        data.BDESemMovimentacao.OpenDataSource = false;
        if (!preview) return;
        if (noMovement)
            data.Q_SemMovimentacao.Close();
        else
            data.Q_Relatorio.Close();
    };
    try {
        // Inside the try because the page count it may run can fail, and the report must then be
        // released as after a failed output.
        if (p.imprimirTermos) PrepareTerms(p, report);
        output(report);
    } catch (...) {
        after();
        throw;
    }
    after();
    return outcome;
}

namespace {

const std::vector<std::string> kRegisterAmounts = {
    "VALOR_CONTABIL",    "VALOR_TOTAL",     "BASE_CALCULO_ICMS",  "BASE_CALCULO_IPI",
    "VALOR_ICMS",        "VLR_IPI_ITEM",    "VALOR_ICMS_ISENTAS", "VALOR_IPI_ISENTAS",
    "VALOR_ICMS_OUTRAS", "VALOR_IPI_OUTRAS"};
// The period's totals every record carries.
const std::vector<std::string> kRegisterTotals = {
    "TOTAL_VALOR_CONTABIL",    "TOTAL_BASE_CALCULO_ICMS", "TOTAL_BASE_CALCULO_IPI",
    "TOTAL_VALOR_ICMS",        "TOTAL_VLR_IPI_ITEM",      "TOTAL_VALOR_ICMS_ISENTAS",
    "TOTAL_VALOR_IPI_ISENTAS", "TOTAL_VALOR_ICMS_OUTRAS", "TOTAL_VALOR_IPI_OUTRAS"};
const std::vector<std::string> kTaxLineAmounts = {"BASE_CALCULO", "ALIQUOTA", "VALOR_IMPOSTO",
                                                  "VALOR_ISENTAS", "VALOR_OUTRAS"};

} // namespace

void TOutputsRegister::CheckAmountsOnEveryRecord() {
    // Each record is checked as the report reaches it, before any band prints it.
    // The columns are found by name once per set of fields, not on every record.
    struct MainCheck {
        db::FieldLookup amounts{kRegisterAmounts}, totals{kRegisterTotals};
        bool searching = false;
    };
    auto main = [check = std::make_shared<MainCheck>()](db::TDataSet &record) {
        CheckAmounts(record, check->amounts, record);
        if (check->searching) return;
        const auto total = FindInvalidAmount(record, check->totals);
        if (!total) return;
        // Every record carries the totals, the first one too: the document whose own
        // amount made them no amount is further on, and its own check names it.
        check->searching = true;
        struct Done {
            bool &flag;
            ~Done() { flag = false; }
        } done{check->searching};
        while (!record.Eof())
            record.Next();
        throw core::Exception(InvalidAmountMessage(*total, "nos totais do período"));
    };
    auto taxLines = [this, amounts = std::make_shared<db::FieldLookup>(kTaxLineAmounts)](
                        db::TDataSet &record) { CheckAmounts(record, *amounts, data.Q_Relatorio); };
    data.Q_Relatorio.AfterOpen = main;
    data.Q_Relatorio.AfterScroll = main;
    data.Q_RelatorioDetalhe.AfterOpen = taxLines;
    data.Q_RelatorioDetalhe.AfterScroll = taxLines;
}

// The handlers capture `this`, so the object must stay at one address while its layout and queries
// can call them.
void TOutputsRegister::BindHandlers() {
    CheckAmountsOnEveryRecord();
    layout.ppReport1.BeforePrint = [this] { ppReport1BeforePrint(); };
    layout.ppReport1.AfterPrint = [this] { numbering.EndGeneration(); };
    layout.RB_SemMovimentacao.AfterPrint = [this] { numbering.EndGeneration(); };
    layout.ppDetailBand1->AfterPrint = [this] { NoteDocument(); };
    layout.ppHeaderBand1->BeforePrint = [this] { ppHeaderBand1BeforePrint(); };
    // The UF and CFOP summary titles take the register header's handler, so their pages advance
    // the same book and sheet count.
    layout.ppTitleBandUF->BeforePrint = [this] { ppHeaderBand1BeforePrint(); };
    layout.ppTitleBandCFOP->BeforePrint = [this] { ppHeaderBand1BeforePrint(); };
    layout.ppTitleBandSubs->BeforePrint = [this] {
        numbering.NoteUnnumberedPage(layout.ppReport1.AbsolutePageNo());
    };
    layout.ppFooterBand1->AfterPrint = [this] { ppFooterBand1AfterPrint(); };
    layout.ppGroupFooterBand2->BeforePrint = [this] { HideFooter(); };
    layout.ppSummaryBand1->BeforePrint = [this] { HideFooter(); };
    // The CFOP prints on the first tax line of each CFOP only.
    layout.ppGroupHeaderBand3->AfterPrint = [this] { layout.ppDBTxtCFOP->Visible = true; };
    layout.ppDetailBand3->AfterPrint = [this] { layout.ppDBTxtCFOP->Visible = false; };
    layout.RB_SemMovimentacao.BeforePrint = [this] { RB_SemMovimentacaoBeforePrint(); };
    layout.ppHeaderBand3->BeforePrint = [this] { ppHeaderBand3BeforePrint(); };
}

void TOutputsRegister::ReadBookSettings() {
    const BookSettings settings = saidas::ReadBookSettings();
    numbering.StartGeneration(settings.n, settings.p);
}

void TOutputsRegister::PrepareTerms(const RegisterParameters &p, report::TppReport &report) {
    TermsSettings settings;
    const BookSettings book = saidas::ReadBookSettings();
    settings.limite = book.n;
    settings.paginaInicial = book.p;
    settings.iniciados = booksBegun_;
    settings.encerrar = p.encerrarLivro;
    if (settings.limite == 0) {
        // The opening term of a book without a limit states the sheets it will use.
        DiscardingDevice counting;
        report.PrintToDevice(counting);
        for (const PrintedBook &book : numbering.Books())
            settings.ultimasFolhas.push_back(book.ultimaFolha);
    }
    termsLayout = std::make_unique<TermsLayout>(ReadTermCompany(p.empresa->codigoEmpresa), periodo,
                                                core::Date());
    bookTerms = std::make_unique<BookTerms>(numbering.Books(), std::move(settings));
    report.WrapDevice = [this](report::TppDevice &device) {
        return std::make_unique<TermsDevice>(device, *bookTerms, *termsLayout);
    };
}

// Runs after the detail band has printed, so the date goes to the book that received the document.
// A document without an issue date is not noted.
void TOutputsRegister::NoteDocument() {
    const db::TField &date = data.Q_Relatorio.FieldByName("DATA_EMISSAO");
    if (!date.IsNull()) numbering.NoteDocument(data.Q_Relatorio.RecNo(), date.AsDateTime());
}

void TOutputsRegister::ppReport1BeforePrint() {
    ReadBookSettings();
}

void TOutputsRegister::ppHeaderBand1BeforePrint() {
    report::TppReport &report = layout.ppReport1;
    layout.ppLblPerido->Caption = periodo;
    // Must precede the captions below, which print the book and sheet this call settles.
    numbering.BeforeRegisterHeader(report.AbsolutePageNo());
    // The first page has nothing carried forward, so the carried-total label, box and value are
    // hidden there and shown again from page 2.
    const bool firstPage = report.PageNo() == 1;
    layout.pplblTransp->Visible = !firstPage;
    layout.ppShape1->Visible = !firstPage;
    layout.ppLblVlrTransp->Visible = !firstPage;
    layout.ppLblNumLivro->Caption = numbering.LivroText();
    layout.ppLabel33->Caption = numbering.FolhaText();
    if (chkUF_) {
        layout.ppLabel51->Caption = numbering.LivroText();
        layout.ppLabel52->Caption = numbering.FolhaText();
    }
    if (chkCFOP_) {
        layout.ppLabel70->Caption = numbering.LivroText();
        layout.ppLabel71->Caption = numbering.FolhaText();
    }
    // Undoes HideFooter, which the group footer or summary may have called on the page before.
    layout.ppFooterBand1->Visible = true;
}

// The value is taken once the footer has printed and waits in the label for the next page's
// header, which shows it as the amount carried forward.
void TOutputsRegister::ppFooterBand1AfterPrint() {
    layout.ppLblVlrTransp->Caption = core::FormatFloat("###,###,##0.00", layout.ppDBCalc8->Value());
}

void TOutputsRegister::HideFooter() {
    layout.ppFooterBand1->Visible = false;
}

void TOutputsRegister::RB_SemMovimentacaoBeforePrint() {
    ReadBookSettings();
}

// The header's counterpart for the no-movement report: number first, then fill the captions. Only
// the book text differs, being ungrouped: book 1234 prints as 1234.
void TOutputsRegister::ppHeaderBand3BeforePrint() {
    numbering.BeforeNoMovementHeader(layout.RB_SemMovimentacao.AbsolutePageNo());
    layout.ppLblNumLivroSemMovimentacao->Caption = numbering.LivroTextSemMovimentacao();
    layout.pplFolhaSemMovimentacao->Caption = numbering.FolhaText();
    layout.ppLblPeridoSemMovimentacao->Caption = periodo;
}

} // namespace vazod::saidas
