#pragma once
// The ledger of printed books in the host database (VAZOD.LIVRO_SAIDAS_IMPRESSO): one
// row per bound book a final print put pages into. A host database without the table
// still prints: reading says the ledger is unavailable and recording writes nothing.
//
//   TBookLedger ledger;
//   if (auto rows = ledger.Entries(company.codigoEmpresa)) ... CheckPeriod(*rows, ...);
//   ... print, and once the output is complete:
//   ledger.Record(company, inicio, fim, register.BooksPrinted(), FileSha256(pdf));

#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "outputs_register/LedgerRules.h"
#include "outputs_register/PrintedBook.h"
#include "outputs_register/RegisterParameters.h"

namespace vazod::saidas {

class TBookLedger {
  public:
    // The company's rows, oldest first; none when the database has no ledger.
    std::optional<std::vector<LedgerEntry>> Entries(const std::string &codigoEmpresa);

    // Writes one row per book in one transaction (all or none), with the database's
    // clock and user. `sha256` is empty when no PDF was written. False (nothing
    // written) when the database has no ledger.
    bool Record(const ConsolidatedCompany &empresa, core::TDateTime inicio, core::TDateTime fim,
                const std::vector<PrintedBook> &books, const std::string &sha256);

    // The book and sheet that continue the company's last printed book, by the
    // book settings of VAZOD.ZADIVA_REZID; none without a ledger or a printed book.
    std::optional<NextSheet> Next(const std::string &codigoEmpresa);
};

// The SHA-256 of a file's bytes in lower-case hex. Raises core::Exception when it
// cannot be read.
std::string FileSha256(const std::string &path);

} // namespace vazod::saidas
