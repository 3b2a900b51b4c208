#pragma once
// The rules that take an NF-e's fields to the book: which fields make which figure
// here, where the parts outside the ICMS and IPI bases go in fiscal/BookColumns.h
// (the same rules as for the EFD). The conferência (what the XML says the book must
// hold) and the importer (what it writes into a stand-in) take them from here only.
// README.md, "The rules of the book's columns", lists the same rules.
//
// Situation (protNFe, events):
//   cStat 100, 150 of a protocol whose chNFe and tpAmb are the invoice's: authorised;
//   110, 205, 301, 302, 303: denied; 101, 151, 155 (the older form of a cancellation):
//   cancelled; any other, or no protocol: not authorised (not a book document).
//   An event 110111 (or 110112, by substitution) whose result has cStat 135, 136 or
//   155 cancels the invoice of its chNFe.
// Document:
//   key: infNFe Id less "NFe"; model, series, number, date: ide mod, serie, nNF, the
//   day of dhEmi (dEmi before 3.10) as written; accounting value: ICMSTot vNF.
// Item (det), a book line:
//   CFOP: prod CFOP; CST: orig + CST (or CSOSN). Operation value V = vProd (when
//   indTot is 1) + vFrete + vSeg + vOutro - vDesc. Accounting value = V + vIPI +
//   vIPIDevol + vICMSST + vFCPST.
//   ICMS base, rate, value: vBC, pICMS, vICMS of the ICMS group, for the groups of
//   a debit (CST 00, 10, 20, 51, 70, 90; CSOSN 900); none for the others. The rest
//   of the value: SplitIcmsColumns (the reduction of CST 20 and 70 is V - vBC;
//   vIPIDevol and vFCPST are others).
//   ICMS-ST base and value: vBCST, vICMSST.
//   IPI base, rate, value: IPITrib vBC, pIPI, vIPI; vProd outside the base exempt
//   or others by the IPI CST (IpiOutsideBaseIsExempt); no IPI group: every IPI
//   column 0.

#include <optional>
#include <string>

#include "fiscal/BookLine.h"
#include "fiscal/Figures.h"
#include "fiscal/nfe/NfeContent.h"

namespace vazod::fiscal::nfe {

// The invoice's situation from its protocol; none when the protocol is missing or
// does not authorise (or deny) this invoice.
std::optional<Situation> ProtocolSituation(const NfeInvoice &invoice);
bool IsCancellation(const NfeEvent &event);

// Why what a file holds is not for an outputs book, in the words the conferência and
// the importer count it under; none when it is. An invoice: an entry (tpNF 0),
// homologation (tpAmb 2), another model. A voiding result: none yet (a request
// alone), refused, homologation, another model. An event: a request alone, one that
// does not cancel, homologation, another model.
const char *NotForTheBook(const NfeInvoice &invoice);
const char *NotForTheBook(const NfeVoiding &voiding);
const char *NotForTheBook(const NfeEvent &event);
// The issuer's CNPJ, else its CPF (digits).
std::string IssuerNumber(const NfeInvoice &invoice);
std::string VoidingIssuer(const NfeVoiding &voiding);
// An access key's model, series and number (fiscal/TaxIds.h: SplitAccessKey); none
// unless the key is 44 digits.
struct KeyNumbering {
    int model = 0, series = 0;
    std::int64_t number = 0;
};
std::optional<KeyNumbering> NumberingOfKey(const std::string &key);
// The model of an access key; 0 when the key is not 44 digits.
int KeyModel(const std::string &key);
// Whether an access key of 44 digits is of this issuer (a CNPJ, or a CPF left-padded
// with 0).
bool KeyOfIssuer(const std::string &key, const std::string &issuer);

// One item as a line of the book (fiscal/BookColumns.h puts what is outside the
// ICMS and IPI bases in their columns, for the XML as for the EFD).
BookLine BookColumns(const NfeItem &item);

// The document as the book must hold it.
DocumentFigures BookFigures(const NfeInvoice &invoice, Situation situation);

} // namespace vazod::fiscal::nfe
