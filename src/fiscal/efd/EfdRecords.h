#pragma once
// The records of an EFD ICMS/IPI file that the book and its checks use, typed.
// Amounts are in cents, rates in hundredths of a percent, dates TDateTime days;
// texts are UTF-8 whatever the file's encoding. `line` is where the record is.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"

namespace vazod::fiscal::efd {

// 0000 (with the 0005 name when the file has one): the taxpayer and the period.
struct Header {
    long line = 0;
    int codVer = 0; // layout version
    int codFin = 0; // 0 original, 1 rectifying
    core::TDateTime dtIni = 0, dtFin = 0;
    std::string nome, cnpj, cpf, uf, ie, codMun, indPerfil;
    int indAtiv = 1;      // 0 industrial or equivalent, 1 other
    std::string fantasia; // 0005
};

// 0150: a participant the documents name by COD_PART.
struct Participant {
    long line = 0;
    std::string codPart, nome, codPais, cnpj, cpf, ie, codMun;
};

// C170: an item of a document.
struct Item {
    long line = 0;
    std::int64_t numItem = 0;
    std::string codItem, cstIcms, cstIpi;
    int cfop = 0;
    std::int64_t vlItem = 0, vlDesc = 0, vlBcIcms = 0, vlIcms = 0, vlBcSt = 0, vlSt = 0;
    std::int64_t vlBcIpi = 0, vlIpi = 0;
    int aliqIcms = 0, aliqIpi = 0;
};

// C190, C490, D190: the sums of a document (or a day's cash register) by ICMS
// situation, CFOP and rate. ICMS-ST, reduced base and IPI only in C190.
struct TaxSummary {
    long line = 0;
    std::string cst; // three digits: the goods' origin and the ICMS situation
    int cfop = 0;
    int aliqIcms = 0;
    std::int64_t vlOpr = 0, vlBcIcms = 0, vlIcms = 0, vlBcSt = 0, vlSt = 0, vlRedBc = 0, vlIpi = 0;
};

// C100 with its C170 items and C190 sums.
struct Document {
    long line = 0;
    int indOper = 0; // 0 entry, 1 output
    int indEmit = 0; // 0 own issue, 1 third party's
    std::string codPart, codMod, codSit, ser, chvNfe;
    std::optional<std::int64_t> numDoc;
    std::optional<core::TDateTime> dtDoc, dtES;
    std::int64_t vlDoc = 0, vlMerc = 0, vlBcIcms = 0, vlIcms = 0, vlBcSt = 0, vlSt = 0, vlIpi = 0;
    std::vector<Item> items;
    std::vector<TaxSummary> summaries;

    bool OwnOutput() const { return indOper == 1 && indEmit == 0; }
};

// C405 with its C490 sums, under the C400 of its cash register: one day's
// reduction Z.
struct CashRegisterDay {
    long line = 0;
    std::string codMod, ecfMod, ecfFab, ecfCx;
    core::TDateTime dtDoc = 0;
    std::int64_t cro = 0, crz = 0, numCooFin = 0;
    std::int64_t gtFin = 0, vlBrt = 0;
    std::vector<TaxSummary> summaries;
};

// D100 with its D190 sums: a transport document.
struct TransportDocument {
    long line = 0;
    int indOper = 0, indEmit = 0;
    std::string codPart, codMod, codSit, ser, chvCte;
    std::optional<std::int64_t> numDoc;
    std::optional<core::TDateTime> dtDoc;
    std::int64_t vlDoc = 0, vlBcIcms = 0, vlIcms = 0;
    std::vector<TaxSummary> summaries;

    bool OwnOutput() const { return indOper == 1 && indEmit == 0; }
};

// E110: the period's ICMS of own operations.
struct Apuracao {
    long line = 0;
    std::int64_t vlTotDebitos = 0, vlAjDebitos = 0, vlTotAjDebitos = 0, vlEstornosCred = 0;
    std::int64_t vlTotCreditos = 0, vlAjCreditos = 0, vlTotAjCreditos = 0, vlEstornosDeb = 0;
    std::int64_t vlSldCredorAnt = 0, vlSldApurado = 0, vlTotDed = 0, vlIcmsRecolher = 0;
    std::int64_t vlSldCredorTransportar = 0, debEsp = 0;
};

} // namespace vazod::fiscal::efd
