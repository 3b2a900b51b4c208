#pragma once
// vazod-hostdb import-nfe: the authorised (and denied) output NF-e/NFC-e of files,
// folders and zip archives loaded into a stand-in through StandInImport, one
// transaction per file on disk (an .xml, or a .zip with its entries): the issuing
// company (created when missing), recipients, documents, items in the host's
// columns (fiscal/nfe/NfeRules.h), cancellations from events, voided ranges from
// voiding results. Only production documents (tpAmb 1) are loaded, as the
// conferência counts only those. A file loaded before is left out (or, with
// WhenLoadedBefore::Replace, loaded again in place of the earlier load); an invoice
// whose number the stand-in holds is left as it is.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "importer/StandInImport.h"

namespace vazod::hostdb {

struct NfeImportSummary {
    std::size_t read = 0;      // XML documents read
    std::size_t invoices = 0;  // documents written
    std::size_t cancelled = 0; // of them cancelled, and documents of earlier loads
                               // cancelled by an event read now
    std::size_t denied = 0;    // of them denied
    std::size_t voided = 0;    // voided ranges written
    std::size_t companiesCreated = 0;
    std::size_t alreadyLoaded = 0;              // invoices whose number the stand-in held
    std::size_t filesLoaded = 0;                // files that wrote something
    std::map<std::string, std::size_t> skipped; // reason -> count
    std::vector<std::string> unreadable;        // "origin: why"
    std::vector<std::string> refused;           // a file loaded before, a file of two issuers
};

// `url`: the stand-in (sqlite:DIR or postgresql://...); `inputs`: .xml and .zip files
// and folders (read with their subfolders). `progress`: files on disk done of all.
// Raises core::Exception when an input cannot be read at all or the database fails;
// the files loaded until then stay loaded.
NfeImportSummary
ImportNfe(const std::string &url, const std::vector<std::string> &inputs,
          WhenLoadedBefore policy = WhenLoadedBefore::Refuse,
          const std::function<void(std::size_t done, std::size_t total)> &progress = {});

} // namespace vazod::hostdb
