#pragma once
// vazod-hostdb import-nfe: the authorised (and denied) output NF-e/NFC-e of files,
// folders and zip archives loaded into a stand-in, in one transaction: the issuing
// company (created when missing), recipients, documents, items in the host's
// columns (fiscal/nfe/NfeRules.h), cancellations from events, voided ranges from
// voiding results. Only production documents (tpAmb 1) are loaded, as the
// conferência counts only those; an invoice whose key the stand-in holds is left
// as it is.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vazod::hostdb {

struct NfeImportSummary {
    std::size_t read = 0;      // XML documents read
    std::size_t invoices = 0;  // documents written
    std::size_t cancelled = 0; // of them, cancelled
    std::size_t denied = 0;
    std::size_t voided = 0;                     // voided ranges written
    std::size_t companiesCreated = 0;           // issuers new to the stand-in
    std::size_t alreadyLoaded = 0;              // keys the stand-in held
    std::map<std::string, std::size_t> skipped; // reason -> count
    std::vector<std::string> unreadable;        // "origin: why"
};

// `url`: the stand-in (sqlite:DIR or postgresql://...); `inputs`: .xml and .zip files
// and folders (read with their subfolders). Raises core::Exception; nothing is
// written then.
NfeImportSummary ImportNfe(const std::string &url, const std::vector<std::string> &inputs,
                           const std::function<void(std::size_t done)> &progress = {});

} // namespace vazod::hostdb
