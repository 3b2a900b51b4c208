#pragma once
// The invoices of a folder of XML as a source of the book's documents: only outputs
// (tpNF 1) of the consolidated company's CNPJ, in production (tpAmb 1), issued in
// the period, authorised or denied; cancellation events applied to their invoices
// (or standing for an invoice whose XML is absent); voiding results (cStat 102) of
// the period. The rest is counted by reason and skipped. A file that cannot be read,
// an invoice without an authorising protocol and a key read twice are findings
// (xml_invalido); the rest goes on.
//
// The invoices stream into a DocumentSink as they are read (the comparison with the
// book holds what it must of each, a few bytes); where each was read is its unit and
// entry of the folder's list, named again only for the findings that name it.

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "conferencia/BookDocuments.h"
#include "conferencia/Finding.h"
#include "conferencia/SourceComparison.h"
#include "fiscal/nfe/XmlFolder.h"

namespace vazod::saidas::conferencia {

struct XmlSummary {
    std::size_t files = 0;    // .xml files and .zip archives
    std::size_t read = 0;     // XML documents read (files and entries)
    std::size_t invoices = 0; // invoices counted (the company's, in the period)
    std::size_t cancellations = 0;
    std::size_t voidings = 0;
    std::size_t invalid = 0;
    std::map<std::string, std::size_t> skipped; // reason -> count
};

struct XmlSourceOptions {
    std::function<void(std::size_t done, std::size_t total)> progress;
    const std::atomic<bool> *cancel = nullptr;
};

// A read's unit and entry as one SourcePlace, and back.
SourcePlace PlaceOfRead(std::size_t unit, std::size_t entry);
std::string NameOfPlace(const fiscal::nfe::XmlOrigins &origins, SourcePlace place);

// The folder's documents into `sink`, its faults into `faults` (xml_invalido, for
// `company`).
XmlSummary ReadXmlDocuments(const fiscal::nfe::XmlFolderList &list, const BookCompany &company,
                            core::TDateTime inicio, core::TDateTime fim, DocumentSink &sink,
                            std::vector<Finding> &faults, const XmlSourceOptions &options = {});

// The folder against the book: the comparison's findings and the files' faults.
struct XmlSource {
    std::vector<Finding> findings;
    XmlSummary summary;
    std::size_t matched = 0;
};

XmlSource ReadXmlSource(const std::filesystem::path &folder, const BookData &book,
                        const XmlSourceOptions &options = {});

} // namespace vazod::saidas::conferencia
