#pragma once
// What an NF-e/NFC-e XML file holds, as read: the invoices (with their protocol),
// the events (a cancellation's result), the voiding results. Only the fields the
// book, the conferência and the importer use are kept; amounts are cents, rates
// hundredths of a percent, quantities as written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "fiscal/Figures.h"

namespace vazod::fiscal::nfe {

struct NfeItem {
    int number = 0; // nItem
    std::string code, description, ncm, unit;
    std::string quantity, unitValue; // qCom, vUnCom as written
    int cfop = 0;
    std::int64_t vProd = 0, vFrete = 0, vSeg = 0, vDesc = 0, vOutro = 0;
    bool inTotal = true; // indTot 1: vProd is part of the invoice's total
    // ICMS: the group's name (ICMS00, ICMSSN102, ...), origin digit and CST or CSOSN.
    std::string icmsGroup;
    std::string origin, cst; // cst: two digits (CST) or three (CSOSN)
    std::int64_t vBC = 0, vICMS = 0, vBCST = 0, vICMSST = 0, vFCPST = 0, vICMSDeson = 0;
    int pICMS = 0;
    // IPI (IPITrib or IPINT); no group: the issuer is not liable.
    bool hasIpi = false;
    std::string ipiCst;
    std::int64_t ipiBase = 0, vIPI = 0, vIPIDevol = 0;
    int pIPI = 0;
};

struct NfeParty {
    std::string cnpj, cpf, foreignId; // digits; one of them
    std::string name, tradeName, stateRegistration, uf, city;
    int crt = 0; // tax regime of an issuer
};

struct NfeProtocol {
    int environment = 0; // tpAmb
    std::string key;     // chNFe
    int status = 0;      // cStat
    std::string reason;  // xMotivo
    std::string number;  // nProt
    core::TDateTime received = 0;
};

struct NfeInvoice {
    std::string version; // infNFe versao
    std::string key;     // from infNFe Id (without "NFe")
    int ufCode = 0, model = 0, series = 0;
    std::int64_t number = 0;
    core::TDateTime issued = 0; // the day of dhEmi (dEmi before layout 3.10)
    int operation = -1;         // tpNF: 0 entry, 1 output
    int environment = 0;        // tpAmb: 1 production, 2 homologation
    int purpose = 0;            // finNFe
    NfeParty issuer, recipient;
    std::vector<NfeItem> items;
    // ICMSTot
    std::int64_t totalProducts = 0, totalBase = 0, totalIcms = 0, totalSt = 0, totalIpi = 0,
                 totalInvoice = 0;
    std::optional<NfeProtocol> protocol;
};

// The result of an event on an invoice (retEvento), with what its request said.
struct NfeEvent {
    std::string key; // chNFe
    int type = 0;    // tpEvento: 110111 cancellation, 110112 by substitution, 110110 correction
    int status = 0;  // cStat of the result; 0: a request without its result
    int environment = 0;
    core::TDateTime registered = 0;
};

// A voiding result (retInutNFe), with what its request said where the result is silent.
struct NfeVoiding {
    int status = 0;
    int environment = 0;
    int ufCode = 0, year = 0, model = 0, series = 0;
    std::string cnpj, cpf;
    std::int64_t first = 0, last = 0;
    core::TDateTime received = 0;
};

struct NfeFileContent {
    std::string root; // the document element's local name
    std::vector<NfeInvoice> invoices;
    std::vector<NfeEvent> events;
    std::vector<NfeVoiding> voidings;
};

} // namespace vazod::fiscal::nfe
