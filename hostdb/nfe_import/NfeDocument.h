#pragma once
// An NF-e/NFC-e as the stand-in's writer takes it: the issuer as the file's company,
// the invoice as an output document whose items carry the host's columns
// (fiscal/nfe/NfeRules.h: BookColumns), a voiding result as a voided range.

#include "fiscal/nfe/NfeContent.h"
#include "generator/Documents.h"
#include "importer/StandInImport.h"

namespace vazod::hostdb {

ImportedCompany IssuerCompany(const fiscal::nfe::NfeInvoice &invoice);
OutputDocument InvoiceDocument(const fiscal::nfe::NfeInvoice &invoice, fiscal::Situation situation);
VoidedRange VoidingRange(const fiscal::nfe::NfeVoiding &voiding);

} // namespace vazod::hostdb
