#pragma once
// The rules that turn an NF-e's fields into the book's figures and the host's item
// columns: the one place the conferência (what the XML says the book must hold) and
// the importer (what it writes into a stand-in) take them from. README.md, section
// "Regras do XML", lists the same rules.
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
// Item (det), the book's columns:
//   CFOP: prod CFOP. Operation value V = vProd (when indTot is 1) + vFrete + vSeg +
//   vOutro - vDesc. Accounting value = V + vIPI + vIPIDevol + vICMSST + vFCPST.
//   ICMS base, rate, value: vBC, pICMS, vICMS of the ICMS group, for the groups of
//   a debit (CST 00, 10, 20, 51, 70, 90; CSOSN 900); none for the others.
//   ICMS exempt ("isentas ou não tributadas"): CST 30, 40, 41 and CSOSN 103, 203,
//   300, 400: V; CST 20 and 70: V - vBC (the reduction of the base); else 0.
//   ICMS others: accounting value - base - exempt (never below 0).
//   ICMS-ST base and value: vBCST, vICMSST.
//   IPI base, rate, value: IPITrib vBC, pIPI, vIPI; exempt: CST 52, 53, 54 (IPINT):
//   vProd; others: vProd - base for the other CSTs; no IPI group: every IPI column 0.

#include <optional>
#include <string>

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
// The model of an access key (digits 21-22); 0 when the key is not 44 digits.
int KeyModel(const std::string &key);
// The issuer's CNPJ or CPF of an access key (digits 7-20; a CPF is left-padded).
std::string KeyIssuer(const std::string &key);
// Whether an access key is of this issuer (a CNPJ, or a CPF left-padded with 0).
bool KeyOfIssuer(const std::string &key, const std::string &issuer);

// One item in the host's columns.
struct ItemColumns {
    int cfop = 0;
    std::string cstIcms; // origin digit + CST (3) or CSOSN (4)
    Cents valorProduto = 0;
    int aliquotaIcms = 0; // hundredths of a percent
    Cents baseIcms = 0, valorIcms = 0, icmsIsentas = 0, icmsOutras = 0;
    Cents baseIcmsSt = 0, valorIcmsSt = 0;
    int aliquotaIpi = 0;
    Cents baseIpi = 0, valorIpi = 0, ipiIsentas = 0, ipiOutras = 0;
    Cents valorContabil = 0;
};

ItemColumns BookColumns(const NfeItem &item);

// The document as the book must hold it.
DocumentFigures BookFigures(const NfeInvoice &invoice, Situation situation);

} // namespace vazod::fiscal::nfe
