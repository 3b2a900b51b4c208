#pragma once
// An EFD ICMS/IPI file into a stand-in: its company (0000), the own outputs (C100
// of operation 1 and own issue) with their recipients (0150) and book lines (C190,
// C170: fiscal/efd/EfdBookRules.h), cancelled and denied documents with their
// situation, voided numbers (COD_SIT 05) as voided ranges, cash-register days (C405
// with C490) as fiscal coupons, in one transaction (StandInImport).

#include <cstdint>
#include <string>
#include <vector>

#include "fiscal/efd/EfdReader.h"
#include "importer/StandInImport.h"

namespace vazod::hostdb {

struct EfdImportResult {
    ImportSummary load;
    fiscal::efd::EfdReading reading; // header, warnings, the file's findings
    // What the book does not hold, counted: entries and third parties' documents,
    // transport documents (D100).
    std::int64_t otherDocuments = 0, transportOutputs = 0, otherTransportDocuments = 0;
    std::int64_t cancelled = 0, denied = 0; // of the documents loaded
    // What the load had to make of the file: a participant missing from 0150, or
    // one without a municipality, whose state the CFOP told.
    std::vector<std::string> warnings;
};

// Raises fiscal::efd::EEfdInvalid for a file that breaks the format, EImportRefused
// for one loaded before (without Replace) or that the stand-in cannot hold,
// core::EDatabaseError, core::Exception. Nothing is written then.
EfdImportResult ImportEfdFile(dbe::Connection &connection, const std::string &path,
                              WhenLoadedBefore policy);

} // namespace vazod::hostdb
