#pragma once
// Writes real documents into an existing stand-in, on either engine, through the
// engine's own statements (the triggers of the item table keep the book's line sums):
// companies found or created by CNPJ (or CPF), state registration and state, with
// their series row and the users' permissions; documents with their items in the
// host's columns; voided ranges. The caller holds the transaction.
//
//   StandInWriter w("Importacao");        // a TDatabase alias on the connection
//   const int empresa = w.Company(issuer);
//   w.Document(document);
//   w.Voided(range);

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "fiscal/Figures.h"

namespace vazod::hostdb {

struct IssuerRow {
    std::string number; // CNPJ, or CPF for a person (digits)
    bool person = false;
    std::string name, tradeName, stateRegistration, uf, city;
    bool ipi = false; // liable to IPI
};

struct ItemRow {
    std::string code, description, ncm, unit;
    double quantity = 0, unitValue = 0;
    int cfop = 0;
    std::string cstIcms;
    fiscal::Cents valorProduto = 0;
    int aliquotaIcms = 0; // hundredths of a percent
    fiscal::Cents baseIcms = 0, valorIcms = 0, icmsIsentas = 0, icmsOutras = 0;
    fiscal::Cents baseIcmsSt = 0, valorIcmsSt = 0;
    int aliquotaIpi = 0;
    fiscal::Cents baseIpi = 0, valorIpi = 0, ipiIsentas = 0, ipiOutras = 0;
    fiscal::Cents valorContabil = 0;
};

struct DocumentRow {
    int empresa = 0;
    int model = 55; // 55 NF-e, 65 NFC-e
    int series = 1;
    std::int64_t number = 0;
    core::TDateTime issued = 0;
    std::string key;
    char situation = 'A'; // A, C, G
    std::string recipientName, recipientNumber, recipientRegistration, recipientUf;
    fiscal::Cents total = 0; // the document's total as its source states it
    std::vector<ItemRow> items;
};

struct VoidedRow {
    int empresa = 0;
    int model = 55;
    int series = 1;
    std::int64_t first = 0, last = 0;
    core::TDateTime date = 0;
    std::string protocol, reason;
};

class StandInWriter {
  public:
    explicit StandInWriter(std::string alias);

    // The company of this issuer (same number, state registration and state), created
    // when missing: its row, a series row, and permission for the users of the
    // stand-in who see every company (and the default user).
    int Company(const IssuerRow &issuer);
    // A company by number alone (a voiding result names no state registration);
    // none when the stand-in has none.
    std::optional<int> CompanyByNumber(const std::string &number);
    bool HasKey(const std::string &key);
    void Document(const DocumentRow &document);
    void Voided(const VoidedRow &range);
    // The state of an IBGE code ("35" -> "SP"); empty when unknown.
    std::string StateOfCode(int code);

    int CompaniesCreated() const { return companiesCreated_; }

  private:
    std::int64_t NextId(const char *table, const char *column);
    void EnsureCfop(int cfop);

    std::string alias_;
    int companiesCreated_ = 0;
    std::map<int, bool> cfops_;
};

} // namespace vazod::hostdb
