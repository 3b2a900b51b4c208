#pragma once
// A final print of the register (a printer, a PDF file) as one transaction, for the
// window and the batch command alike: the parameters validated once, the company
// checked, the ledger of printed books read once under a lock held in the database
// for the consolidated company (another print of it waits, then continues after its
// sheets or meets them as an objection), the book and sheet chosen (--continuar,
// "Próximo livro/folha"), the caller asked about what stands against the print, the
// row tried before the first page, the pages printed with their output held, the
// rows written and committed, and only then the output made final.
//
// The order of the last steps: the book is whole and synced under its temporary name
// (or its printer job painted, not sent) before the rows are committed, and it is made
// final after the commit, with the stop signals held from the commit to the rename so
// that no signal falls between them. A failure before the commit leaves the older
// book and no row; a rename (or a printer job) that fails after it deletes the rows
// it committed again. A copy of sheets printed before, and a print into a database
// without the ledger, record nothing.
//
//   TFinalPrint print(book, caller);
//   print.Run({parameters, Sheet::Given}, output);

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "outputs_register/BookLedger.h"
#include "outputs_register/OutputsRegister.h"

namespace vazod::saidas {

// Where the book and first sheet of a print come from.
enum class SheetChoice {
    Given,           // the book and sheet entered
    Continue,        // the ones that continue the company's last printed book
    ContinueOrStart, // the same, or book 1 at the first sheet of a new book when none
};

struct FinalPrintRequest {
    RegisterParameters parameters;
    SheetChoice sheet = SheetChoice::Given;
};

// What stands against a print: any of a period printed before (or days left out), and
// sheets of the book printed before (or a closed book).
struct LedgerObjections {
    std::optional<PeriodConflict> period;
    std::optional<SheetConflict> sheets;
    bool Any() const { return period || sheets; }
    // Printed anyway, whether the print is recorded: a copy of sheets printed before is not.
    bool Recorded() const { return !sheets; }
    // The objections in one text, the period's first.
    std::string Statement() const;
    // The statement and the window's question.
    std::string Question() const;
};

// What the caller answers and is told during a print.
class FinalPrintCaller {
  public:
    virtual ~FinalPrintCaller() = default;
    // Runs `wait` (which returns once the company's ledger is free, or raises when the
    // connection is interrupted) after telling the user that another print holds it.
    virtual void WaitForLedger(const std::function<void()> &wait) = 0;
    // The book and sheet the ledger continues with; `firstBook` when the company has
    // printed none (book 1 at the first sheet of a new book). May raise to refuse.
    virtual void Continuing(const NextSheet &next, bool firstBook) = 0;
    // True prints despite the objections (raising or false refuses).
    virtual bool PrintDespite(const LedgerObjections &objections) = 0;
    // A notice: the ledger is unavailable, a copy is not recorded.
    virtual void Notice(const std::string &text) = 0;
};

// Where the pages go, with the output held until the rows are committed.
class FinalOutput {
  public:
    virtual ~FinalOutput() = default;
    // Prints `report` (the register, or the no-movement page: `outcome`) with its
    // output held. False: nothing was printed (the print dialog was cancelled).
    virtual bool Print(report::TppReport &report, TOutputsRegister::Outcome outcome) = 0;
    // False for a part of the book (a page range chosen in the print dialog): a copy,
    // never recorded.
    virtual bool WholeBook() const { return true; }
    // What the rows record of the output: the SHA-256 of the PDF file held, "" for a
    // printer.
    virtual std::string Sha256() = 0;
    // Makes the held output final; raises when it cannot (it is then dropped).
    virtual void Publish() = 0;
    virtual void Discard() noexcept = 0;
};

class TFinalPrint {
  public:
    TFinalPrint(TOutputsRegister &book, FinalPrintCaller &caller) : book_(book), caller_(caller) {}

    // Raises ERegisterValidation (the parameters, before anything is written),
    // ELedgerRefused (the ledger cannot be read or written: before the first page),
    // core::EAbort (the caller refused), and whatever the run raises (nothing is then
    // left of the new book, and no row).
    TOutputsRegister::Outcome Run(const FinalPrintRequest &request, FinalOutput &output);

    // The parameters the last run printed with (the book and sheet chosen).
    const RegisterParameters &Parameters() const { return p_; }
    // Whether the last run wrote rows into the ledger.
    bool Recorded() const { return recorded_; }

    // For fault tests: called at each step of the print with its name
    // ("ledger-read", "before-commit", "before-publish", "published").
    std::function<void(const char *step)> AtStep;

  private:
    bool OpenLedger();
    bool TryLock();
    void ChooseSheet(SheetChoice choice);
    void Commit(FinalOutput &output);
    void Step(const char *name);

    TOutputsRegister &book_;
    FinalPrintCaller &caller_;
    TBookLedger ledger_;
    RegisterParameters p_;
    std::vector<LedgerEntry> entries_;
    bool ledgerAvailable_ = false;
    bool recorded_ = false;
};

// The lock space of the ledger's locks: one lock per consolidated company.
inline constexpr std::int32_t kLedgerLockSpace = 0x4C53; // "LS"

} // namespace vazod::saidas
