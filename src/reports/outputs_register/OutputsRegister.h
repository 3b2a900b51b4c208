#pragma once
// One outputs register and its whole run, for the parameter window and the batch
// command alike: validation, the company check, the IN-lists, the queries, the
// numbering, and the report handed to an output (a preview, a printer, a file). Its
// datasets and layouts are its own: Preview and Print open what a run needs and
// close what the Parts close after it.
//
//   TOutputsRegister book;
//   book.Print(parameters, [&](report::TppReport &r) { r.PrintToDevice(pdf); });

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "outputs_register/BookNumbering.h"
#include "outputs_register/BookTerms.h"
#include "outputs_register/RegisterLayout.h"
#include "outputs_register/RegisterParameters.h"
#include "outputs_register/RegisterPipelines.h"
#include "outputs_register/TermsLayout.h"

namespace vazod::saidas {

class TOutputsRegister {
  public:
    TOutputsRegister();
    TOutputsRegister(const TOutputsRegister &) = delete;
    TOutputsRegister &operator=(const TOutputsRegister &) = delete;

    // Saves the design-time SQL of the register and the summaries (the window does it
    // when it shows); each run puts it back first.
    void SaveDesignSql();

    enum class Outcome { Register, NoMovement };
    using Output = std::function<void(report::TppReport &)>;

    // A run whose pages go to a preview: `show` gets the report (the register, or the
    // no-movement page), and the queries a preview closes are closed afterwards, also
    // when it fails. Raises ERegisterValidation before anything is written (the
    // parameters are validated here, once).
    Outcome Preview(const RegisterParameters &p, const Output &show);
    // A run whose pages are printed by `print` (a printer, a PDF file); the register's
    // query stays open until the next run, as after printing from the window.
    Outcome Print(const RegisterParameters &p, const Output &print);

    // Runs the run's checks and queries (given as a function) before its pages are
    // made; the window runs them on a thread of its own with a way to cancel. None:
    // they run right here.
    std::function<void(const std::function<void()> &queries)> RunQueries;
    // Runs `queries` through RunQueries when it is set, else right here.
    void WithQueries(const std::function<void()> &queries);

    // The first day of the books the ledger holds, by book number: a closing term
    // states its book's period from there (the book may have begun in an earlier run).
    void SetBooksBegun(std::map<int, core::TDateTime> firstDays) {
        booksBegun_ = std::move(firstDays);
    }

    // A preview opens only the first days of a long period when they hold this many
    // records (about 25 pages): its first pages show at once, and the rest is read
    // while they are looked at (report/HeadStart.h). 0: never.
    int64_t HeadStartRecords = 1000;

    const std::string &Periodo() const { return periodo; }
    // The bound books the last run's pages were numbered into, in order, with the
    // terms printed for them.
    const std::vector<PrintedBook> &BooksPrinted() const { return numbering.Books(); }
    // For tests and measurements: the datasets and layouts of the last run.
    RegisterPipelines &Data() { return data; }
    const RegisterLayout &Layout() const { return layout; }

  private:
    // Validates, checks the company, writes the IN-lists and opens the queries; the
    // register's reads the documents up to `readUntil` (the period's end, or the end
    // of a preview's head).
    Outcome Prepare(const RegisterParameters &p, core::TDateTime readUntil);
    Outcome Prepare(const RegisterParameters &p) { return Prepare(p, p.dataFinal); }
    // A preview of a long period opens only its first days, enough for the first
    // pages, and gets how the preview reads the rest. None when the period is short
    // enough to read at once, or when the run prints terms (they count the whole
    // book first): the whole period is open then.
    std::shared_ptr<report::TppHeadStart> PrepareHeadStart(const RegisterParameters &p);
    void ReadWholePeriod(const RegisterParameters &p);
    friend class TFinalPrint; // runs with the parameters it validated
    Outcome Run(const RegisterParameters &p, const Output &output, bool preview);
    report::TppReport &ReportFor(Outcome outcome);
    void WriteList(InListKey key, const std::vector<std::int32_t> &codes,
                   const std::optional<std::string> &lines);
    void WriteCompanies(const ConsolidatedCompany &empresa);
    void RefuseCompaniesNotPermitted();
    void ApplyIpiSwitch();
    void OpenWithPeriod(db::TQuery &query, const std::string &sql, const RegisterParameters &p,
                        bool active, core::TDateTime until);
    void OpenWithPeriod(db::TQuery &query, const std::string &sql, const RegisterParameters &p,
                        bool active) {
        OpenWithPeriod(query, sql, p, active, p.dataFinal);
    }
    void PrepareSemMovimentacao(const RegisterParameters &p);
    void BindHandlers();
    void CheckAmountsOnEveryRecord();

    // band handlers
    void ppReport1BeforePrint();
    void ppHeaderBand1BeforePrint();
    void ppFooterBand1AfterPrint();
    void HideFooter();
    void RB_SemMovimentacaoBeforePrint();
    void ppHeaderBand3BeforePrint();
    void ReadBookSettings();
    // With the terms: the pass that counts a book's sheets, and the device wrapper
    // that puts the terms between the pages of `report`.
    void PrepareTerms(const RegisterParameters &p, report::TppReport &report);
    void NoteDocument();

    RegisterPipelines data;
    RegisterLayout layout{data};
    BookNumbering numbering;
    std::string periodo;
    std::unique_ptr<TermsLayout> termsLayout;
    std::unique_ptr<BookTerms> bookTerms;
    // The design-time SQL of the register and the summaries.
    std::string bkp_relatorio, bkp_uf, bkp_cfop, bkp_subst;
    bool chkUF_ = false, chkCFOP_ = false;
    std::map<int, core::TDateTime> booksBegun_;
};

} // namespace vazod::saidas
