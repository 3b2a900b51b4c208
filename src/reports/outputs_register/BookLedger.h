#pragma once
// The ledger of printed books in the host database (VAZOD.LIVRO_SAIDAS_IMPRESSO): one
// row per bound book a final print put pages into, with that book's own sheets and
// days. A host database without the table still prints: reading says the ledger is
// unavailable. Only the table's absence means that: a role that may not read it, or a
// database that cannot be written, is an error (ELedgerRefused).
//
// The final print (FinalPrint.h) reads, checks and writes it inside its transaction;
// a statement that fails there runs under a savepoint, so the transaction stays usable.

#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "outputs_register/LedgerRules.h"
#include "outputs_register/PrintedBook.h"
#include "outputs_register/RegisterParameters.h"

namespace vazod::saidas {

// The ledger exists but this print may not read or write it: a role without the
// right, a read-only database. The message says which, in the user's words.
class ELedgerRefused : public core::Exception {
  public:
    using core::Exception::Exception;
};

class TBookLedger {
  public:
    // The company's rows, oldest first; none when the database has no ledger.
    std::optional<std::vector<LedgerEntry>> Entries(const std::string &codigoEmpresa);

    // Tries a row of the company and undoes it (inside the caller's transaction):
    // raises ELedgerRefused when the database would refuse it.
    void CheckWritable(const ConsolidatedCompany &empresa);

    // Writes one row per book, each with its own days (`runInicio`/`runFim` for a book
    // that noted none), with the database's clock and user. `sha256` is empty when no
    // PDF was written. Inside the caller's transaction, which commits them.
    void Record(const ConsolidatedCompany &empresa, const std::vector<PrintedBook> &books,
                core::TDateTime runInicio, core::TDateTime runFim, const std::string &sha256);
    // Deletes the rows Record wrote for `books` (their print could not be completed
    // after they were committed), in a transaction of its own.
    void Forget(const ConsolidatedCompany &empresa, const std::vector<PrintedBook> &books);
};

// A write of the ledger the database refused (a read-only database, no privilege), as
// ELedgerRefused in the user's words.
[[noreturn]] void RaiseLedgerRefusal(const core::EDatabaseError &e);

// Whether a database error says the ledger's table is missing.
bool IsMissingLedger(const std::exception &e);

} // namespace vazod::saidas
