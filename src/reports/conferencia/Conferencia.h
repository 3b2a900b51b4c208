#pragma once
// One conferência: for a consolidated company and a period, the book's numbering and,
// when a folder is given, the book against the XML of its invoices, when an EFD
// ICMS/IPI file is given, the book against the file (each source on its own against
// the book: where the three do not agree, the findings say which side differs). The
// window and the batch command both call it and render its result (report pages,
// workbook, tab-separated lines). It writes nothing but the IN-list of companies,
// and never touches the ledger of printed books.

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "conferencia/BookDocuments.h"
#include "conferencia/ConferenciaErrors.h"
#include "conferencia/EfdSource.h"
#include "conferencia/Finding.h"
#include "conferencia/XmlSource.h"
#include "core/Exceptions.h"

namespace vazod::saidas::conferencia {

struct ConferenciaParameters {
    std::string codigoEmpresa, empresasAgrupadas; // the consolidated company
    core::TDateTime inicio = 0, fim = 0;
    std::string pastaXml;   // empty: no XML
    std::string arquivoEfd; // empty: no EFD file
};

struct ConferenciaSummary {
    std::size_t bookDocuments = 0, bookOther = 0, bookVoided = 0;
    bool xmlGiven = false;
    XmlSummary xml;
    std::size_t matched = 0; // book documents matched with an XML
    bool efdGiven = false;
    EfdSummary efd;
    EfdApuracao apuracao;
    std::size_t efdMatched = 0; // book documents matched with a C100
    std::int64_t bookIcms = 0;  // the period's ICMS in the book (with an EFD)
    std::array<std::size_t, kFindingKinds> byKind{};
    std::size_t Findings() const;
};

struct ConferenciaResult {
    BookCompany company;
    core::TDateTime inicio = 0, fim = 0;
    std::string pastaXml, arquivoEfd;
    ConferenciaSummary summary;
    std::vector<Finding> findings; // in report order
};

struct ConferenciaProgress {
    // After each XML file (a zip counts as one), on the thread that runs the check.
    std::function<void(std::size_t done, std::size_t total)> xmlRead;
    // As the EFD file is read: the count of its documents read so far (C100, C405,
    // D100), and once more when it is read to the end.
    std::function<void(std::size_t documents, bool finished)> efdRead;
    const std::atomic<bool> *cancel = nullptr;
};

// Raises EConferenciaParameters (dates, folder, an EFD file that is missing, not an
// EFD ICMS/IPI, of another company or not covering the period), core::Exception for
// the company, database errors as they come, core::EAbort when cancelled.
ConferenciaResult RunConferencia(const ConferenciaParameters &p,
                                 const ConferenciaProgress &progress = {});

// The checks on data already read (what RunConferencia runs after reading): the
// numbering, the sources' findings (compared as they were read), the period's ICMS.
ConferenciaResult Check(const BookData &book, const XmlSource *xml, const EfdSource *efd = nullptr);

} // namespace vazod::saidas::conferencia
