#pragma once
// An EFD ICMS/IPI file as a source of the book's documents, read streaming:
// the own outputs (C100 of operation 1 and own issue) of NF-e and NFC-e dated in the
// book's period, in the book's terms by the rules the importer uses
// (fiscal/efd/EfdBookRules.h), cancelled and denied ones with their situation,
// voided numbers (COD_SIT 05) as voided ranges; the figures of the period's ICMS
// (the C190 of every own output, the other debit records, E110); and what the file
// says of itself that does not hold (efd_invalido, with its line).
//
// The file must be the consolidated company's (its 0000 CNPJ or CPF) and cover the
// book's period, else EConferenciaParameters. A file that is not an EFD ICMS/IPI is
// refused the same way; one that breaks the format further on (a line that is not a
// record, a file cut before its 9999) is an efd_invalido naming the line, and its
// documents are not compared (a part of a file would make every later document
// "missing"). The documents stream into a DocumentSink (the comparison), their
// places their lines.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "conferencia/BookDocuments.h"
#include "conferencia/Finding.h"
#include "conferencia/SourceComparison.h"

namespace vazod::saidas::conferencia {

struct EfdSummary {
    std::string cnpj; // of the 0000 (or its CPF)
    core::TDateTime dtIni = 0, dtFin = 0;
    int layout = 0;
    bool complete = false;     // read to its 9999 without breaking the format
    std::size_t documents = 0; // NF-e and NFC-e of own outputs in the book's period
    std::size_t cancelled = 0, denied = 0, voidedNumbers = 0;
    std::size_t otherModels = 0;     // own outputs of other models (not compared)
    std::size_t outsidePeriod = 0;   // own outputs dated outside the book's period
    std::int64_t otherDocuments = 0; // entries and third parties' documents
    std::int64_t cashRegisterDays = 0, transportOutputs = 0;
};

// The period's ICMS as the file states it. The book leaves out the cash registers'
// days and transport documents, which E110's total debits hold.
struct EfdApuracao {
    std::int64_t c190 = 0; // VL_ICMS of the C190 of own outputs in the book's period
    std::int64_t c490 = 0; // of the cash registers' days (C490)
    std::int64_t d190 = 0; // of own transport documents (D190)
    std::optional<std::int64_t> totalDebits; // E110 VL_TOT_DEBITOS
    long e110Line = 0;
    // The records that also debit ICMS and this reader does not sum, with counts.
    std::vector<std::pair<std::string, std::int64_t>> notSummed;
    // The book's period is the file's: E110 is the book's period too.
    bool wholePeriod = false;
};

struct EfdSource {
    std::string file;
    EfdApuracao apuracao;
    std::vector<Finding> faults;     // efd_invalido
    std::vector<Finding> comparison; // against the book; none when the file broke off
    std::size_t matched = 0;
    EfdSummary summary;
};

struct EfdSourceOptions {
    // After every 1,000 documents of the file (entries too), and at the end.
    std::function<void(std::size_t documents, bool finished)> progress;
    const std::atomic<bool> *cancel = nullptr;
};

// Each raises EConferenciaParameters (another company, a period that does not cover
// the book's, not an EFD ICMS/IPI), core::Exception when the file cannot be read,
// core::EAbort when cancelled.
// The file's header alone against the company and the period: read before the book.
void CheckEfdFile(const std::string &file, const BookCompany &company, core::TDateTime inicio,
                  core::TDateTime fim);
// The file's documents into `sink` (their lines their places), the rest into the
// result (its comparison left empty).
EfdSource ReadEfdDocuments(const std::string &file, const BookCompany &company,
                           core::TDateTime inicio, core::TDateTime fim, DocumentSink &sink,
                           const EfdSourceOptions &options = {});
// The file against the book.
EfdSource ReadEfdSource(const std::string &file, const BookData &book,
                        const EfdSourceOptions &options = {});

} // namespace vazod::saidas::conferencia
