#pragma once
// Records into their types, with the checks of what each field may hold; a field
// that breaks them raises EEfdInvalid.

#include <string>
#include <utility>
#include <vector>

#include "fiscal/efd/EfdFields.h"
#include "fiscal/efd/EfdRecords.h"

namespace vazod::fiscal::efd {

Header ParseHeader(const Record &r);                    // 0000
void ParseCompanyName(const Record &r, Header &header); // 0005
// 0150, its numbers as written: ParticipantFaults says which are not numbers (the
// file's findings; a document that needs them refuses them).
Participant ParseParticipant(const Record &r);
std::vector<std::pair<std::size_t, std::string>> ParticipantFaults(const Participant &p);
// C100: indicators, model, situation, series and number of any; the rest for own
// outputs.
Document ParseDocument(const Record &r);
Item ParseItem(const Record &r);       // C170
TaxSummary ParseC190(const Record &r); // C190
TaxSummary ParseC490(const Record &r); // C490
TaxSummary ParseD190(const Record &r); // D190
// C400: the cash register the next C405 belong to (its fields only).
CashRegisterDay ParseCashRegister(const Record &r);
// C405 of that cash register.
void ParseCashRegisterDay(const Record &r, CashRegisterDay &day);
TransportDocument ParseTransportDocument(const Record &r); // D100
Apuracao ParseApuracao(const Record &r);                   // E110

// Situations of a document (COD_SIT) whose C100 carries no values: cancelled (02,
// 03), denied (04), voided numbers (05).
bool IsCancelledDeniedOrVoided(std::string_view codSit);

} // namespace vazod::fiscal::efd
