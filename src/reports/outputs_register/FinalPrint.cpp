#include "outputs_register/FinalPrint.h"

#include <chrono>
#include <thread>

#include "core/Text.h"
#include "data/RotinasBanco.h"
#include "db/DbError.h"
#include "db/TDatabase.h"
#include "file/StopSignalsHeld.h"
#include "outputs_register/BookSettings.h"

namespace vazod::saidas {

namespace {

// The ledger's table, whose file SQLite locks for the print.
constexpr const char *kLedgerTable = "vazod.livro_saidas_impresso";

// How often a print waiting for another print of the company tries the lock again.
constexpr auto kLockRetry = std::chrono::milliseconds(200);

dbe::Connection &MainConnection() {
    return *db::TDatabase::ForAlias(kDataBaseAlias).Connection();
}

// Undoes the transaction when the print leaves it open (a failure, a refusal).
struct TransactionGuard {
    ~TransactionGuard() {
        if (db::TDatabase *database = db::TDatabase::Find(kDataBaseAlias))
            if (database->Connected()) database->Connection()->Rollback();
    }
};

std::map<int, core::TDateTime> FirstDays(const std::vector<LedgerEntry> &entries) {
    std::map<int, core::TDateTime> days;
    for (const LedgerBook &book : BooksOf(entries))
        days[book.livro] = book.inicio;
    return days;
}

} // namespace

std::string LedgerObjections::Statement() const {
    std::string text;
    if (period) text = period->Statement();
    if (sheets) text += (text.empty() ? "" : " ") + sheets->Statement();
    return text;
}

std::string LedgerObjections::Question() const {
    if (!Recorded())
        return Statement() + " Deseja imprimir uma cópia? A cópia não será registrada.";
    return period->Question();
}

void TFinalPrint::Step(const char *name) {
    if (AtStep) AtStep(name);
}

bool TFinalPrint::TryLock() {
    dbe::Connection &c = MainConnection();
    return db::EngineCall([&] {
        if (!c.TryBeginWrite(kLedgerTable)) return false;
        const int company = core::StrToInt(p_.empresa->codigoEmpresa);
        if (c.TryLock(kLedgerLockSpace, company)) return true;
        c.Rollback();
        return false;
    });
}

// Takes the company's lock (waiting for another print that holds it) and reads its
// rows. False, with no transaction left open, when the database keeps no ledger.
bool TFinalPrint::OpenLedger() {
    try {
        if (!TryLock())
            caller_.WaitForLedger([this] {
                while (!TryLock())
                    std::this_thread::sleep_for(kLockRetry);
            });
    } catch (const core::EDatabaseError &e) {
        if (e.SqlState() == dbe::sqlstate::kReadOnly ||
            e.SqlState() == dbe::sqlstate::kInsufficientPrivilege)
            RaiseLedgerRefusal(e); // SQLite writes the ledger's file to lock it
        if (!IsMissingLedger(e)) throw;
        MainConnection().Rollback();
        return false; // SQLite locks the ledger's own file: no ledger, nothing to lock
    }
    std::optional<std::vector<LedgerEntry>> entries;
    try {
        entries = ledger_.Entries(p_.empresa->codigoEmpresa);
    } catch (const core::EDatabaseError &e) {
        if (e.SqlState() == dbe::sqlstate::kInsufficientPrivilege)
            throw ELedgerRefused("Sem permissão para ler o registro de livros impressos (" +
                                 std::string(e.what()) + ").");
        throw;
    }
    Step("ledger-read");
    if (!entries) {
        MainConnection().Rollback(); // nothing to keep apart: no lock needed
        return false;
    }
    entries_ = std::move(*entries);
    return true;
}

void TFinalPrint::ChooseSheet(SheetChoice choice) {
    if (choice == SheetChoice::Given) return ValidateBookAndSheet(p_);
    const BookSettings settings = ReadBookSettings();
    const std::optional<LastBook> last = LastPrintedBook(entries_);
    const bool firstBook = !last;
    const NextSheet next =
        last ? NextBookSheet(*last, settings.n, settings.p) : FirstBookSheet(settings.p);
    caller_.Continuing(next, firstBook);
    p_.numLivro = next.livro;
    p_.numLivroText = std::to_string(next.livro);
    p_.numFolha = next.folha;
    p_.numFolhaText = std::to_string(next.folha);
    ValidateBookAndSheet(p_);
}

TOutputsRegister::Outcome TFinalPrint::Run(const FinalPrintRequest &request, FinalOutput &output) {
    p_ = request.parameters;
    recorded_ = false;
    entries_.clear();
    const bool given = request.sheet == SheetChoice::Given;
    ValidateRegisterParameters(p_, given);
    const TransactionGuard undo;

    bool recording = false;
    // A print of the company that holds the lock makes this one wait: the caller runs
    // the wait (the window off its own thread, with "Cancelar").
    ledgerAvailable_ = OpenLedger();
    if (!ledgerAvailable_) {
        if (!given)
            throw ERegisterValidation(std::string(kLedgerUnavailable) +
                                          " Informe o livro e a folha.",
                                      RegisterControl::NumLivro);
        ValidateBookAndSheet(p_);
        caller_.Notice(std::string(kLedgerUnavailable) + " A impressão não será registrada.");
    } else {
        ChooseSheet(request.sheet);
        LedgerObjections objections{
            CheckPeriod(entries_, p_.dataInicial, p_.dataFinal),
            CheckSheets(entries_, static_cast<int>(p_.numLivro), static_cast<int>(p_.numFolha))};
        if (objections.Any() && !caller_.PrintDespite(objections)) core::Abort();
        recording = objections.Recorded();
        if (recording) {
            ledger_.CheckWritable(*p_.empresa);
            book_.SetBooksBegun(FirstDays(entries_));
        } else {
            MainConnection().Rollback(); // a copy takes no sheets: others need not wait
            caller_.Notice("Cópia de folhas já impressas: a impressão não será registrada.");
        }
    }

    bool printed = false;
    const TOutputsRegister::Outcome outcome = book_.Run(
        p_,
        [&](report::TppReport &report) {
            printed = output.Print(report, &report == &book_.Layout().RB_SemMovimentacao
                                               ? TOutputsRegister::Outcome::NoMovement
                                               : TOutputsRegister::Outcome::Register);
        },
        false);
    book_.SetBooksBegun({});
    if (!printed) return outcome; // the print dialog was cancelled: nothing to keep
    if (recording && output.WholeBook())
        Commit(output);
    else
        output.Publish();
    Step("published");
    return outcome;
}

void TFinalPrint::Commit(FinalOutput &output) {
    try {
        ledger_.Record(*p_.empresa, book_.BooksPrinted(), p_.dataInicial, p_.dataFinal,
                       output.Sha256());
        Step("before-commit");
    } catch (const core::EDatabaseError &e) {
        output.Discard();
        // Another writer recorded these sheets meanwhile, without taking the lock.
        if (e.SqlState() == "23P01" || std::string(e.what()).find("ORA-20010") != std::string::npos)
            throw core::Exception("O livro não foi gravado: as folhas que ele usaria já estão "
                                  "no registro de livros impressos (" +
                                  std::string(e.what()) + ").");
        throw;
    } catch (...) {
        output.Discard();
        throw;
    }
    // From the commit to the rename no stop signal may fall: one that came then would
    // leave the rows of a book that is not there.
    const file::StopSignalsHeld held;
    try {
        db::EngineCall([] { MainConnection().Commit(); });
    } catch (const std::exception &e) {
        output.Discard();
        throw core::Exception("O livro não foi gravado: o registro das suas folhas no "
                              "registro de livros impressos não se completou (" +
                              std::string(e.what()) + ").");
    }
    recorded_ = true;
    try {
        Step("before-publish");
        output.Publish();
    } catch (const std::exception &e) {
        output.Discard();
        // The rows name a book that is not there: they go again.
        try {
            ledger_.Forget(*p_.empresa, book_.BooksPrinted());
            recorded_ = false;
        } catch (const std::exception &forget) {
            throw core::Exception("O livro não foi gravado (" + std::string(e.what()) +
                                  "), mas suas folhas ficaram no registro de livros impressos "
                                  "e não puderam ser retiradas (" +
                                  forget.what() + ").");
        }
        throw core::Exception("O livro não foi gravado (" + std::string(e.what()) +
                              "); nada foi registrado.");
    }
}

} // namespace vazod::saidas
