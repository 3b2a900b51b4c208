#pragma once
// One conferência: for a consolidated company and a period, the book's numbering and,
// when a folder is given, the book against the XML of its invoices. The window and
// the batch command both call it and render its result (report pages, workbook,
// tab-separated lines). It writes nothing but the IN-list of companies, and never
// touches the ledger of printed books.

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "conferencia/BookDocuments.h"
#include "conferencia/Finding.h"
#include "conferencia/XmlSource.h"
#include "core/Exceptions.h"

namespace vazod::saidas::conferencia {

struct ConferenciaParameters {
    std::string codigoEmpresa, empresasAgrupadas; // the consolidated company
    core::TDateTime inicio = 0, fim = 0;
    std::string pastaXml; // empty: the numbering only
};

// Parameters refused before anything is read; the message is the system's.
class EConferenciaParameters : public core::Exception {
  public:
    using core::Exception::Exception;
};

struct ConferenciaSummary {
    std::size_t bookDocuments = 0, bookOther = 0, bookVoided = 0;
    bool xmlGiven = false;
    XmlSummary xml;
    std::size_t matched = 0;
    std::array<std::size_t, kFindingKinds> byKind{};
    std::size_t Findings() const;
};

struct ConferenciaResult {
    BookCompany company;
    core::TDateTime inicio = 0, fim = 0;
    std::string pastaXml;
    ConferenciaSummary summary;
    std::vector<Finding> findings; // in report order
};

struct ConferenciaProgress {
    // After each XML file (a zip counts as one), on the thread that runs the check.
    std::function<void(std::size_t done, std::size_t total)> xmlRead;
    const std::atomic<bool> *cancel = nullptr;
};

// Raises EConferenciaParameters (dates, folder), core::Exception for the company,
// database errors as they come, core::EAbort when cancelled.
ConferenciaResult RunConferencia(const ConferenciaParameters &p,
                                 const ConferenciaProgress &progress = {});

// The checks on data already read (what RunConferencia runs after reading).
ConferenciaResult Check(const BookData &book, const XmlSource *xml);

} // namespace vazod::saidas::conferencia
