#pragma once
// Loading what a taxpayer's file holds (an EFD ICMS/IPI, NF-e/NFC-e XML) into a
// stand-in, on SQLite or PostgreSQL: the one writer both importers use.
//
//   StandInImport load(connection);
//   const int empresa = load.Begin(file, company, WhenLoadedBefore::Refuse);
//   for (...) load.Add(document);       // OutputDocument, VoidedRange (generator/Documents.h)
//   const ImportSummary summary = load.Commit();
//
// One file is one transaction (the engine's own: Connection::TryBeginWrite, Commit,
// Rollback): Begin opens it (after any other writer of the stand-in, waiting up to
// half a minute on SQLite; on PostgreSQL after any other import), Commit writes the
// file's row in
// zovir_ari.arquivo_importado and commits; an exception, or an object destroyed
// without Commit, leaves the stand-in as it was.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "generator/Documents.h"

namespace vazod::dbe {
class Connection;
}

namespace vazod::hostdb {

// The company a file belongs to, as the file names it.
struct ImportedCompany {
    std::string cnpjCpf;           // digits: 14 (CNPJ: person type J) or 11 (CPF: F)
    std::string inscricaoEstadual; // as the state issued it; empty when none
    std::string uf;                // two letters
    std::string razaoSocial;
    std::optional<std::string> nomeFantasia, municipio;
    bool incideIpi = false; // subject to IPI (an industrial or equivalent establishment)
};

struct ImportedFile {
    std::string tipo;   // "EFD" or "NFE"
    std::string nome;   // as it was named to the importer: refusals show it
    std::string sha256; // hex digest of its bytes (FileSha256)
    // The period the file declares (an EFD's 0000); 0 when it declares none. Two
    // files of one kind and company whose periods overlap are one month filed twice.
    core::TDateTime dataInicial = 0, dataFinal = 0;
};

enum class WhenLoadedBefore {
    Refuse,  // EImportRefused, naming the earlier load
    Replace, // the earlier load and what it wrote are taken out first
};

// A file loaded before, or a document the stand-in already holds. The message says
// which, in the system's words.
class EImportRefused : public core::Exception {
  public:
    using core::Exception::Exception;
};

struct ImportSummary {
    int empresa = 0;
    bool companyCreated = false;
    std::int64_t arquivo = 0; // the file's row of zovir_ari.arquivo_importado
    std::int64_t documents = 0, coupons = 0, items = 0, voidedRanges = 0;
    std::int64_t replacedLoads = 0, replacedDocuments = 0; // taken out by Replace
};

class StandInImport {
  public:
    // The connection must be to a stand-in of this build.
    explicit StandInImport(dbe::Connection &connection);
    ~StandInImport(); // rolls back unless Commit ran
    StandInImport(const StandInImport &) = delete;
    StandInImport &operator=(const StandInImport &) = delete;

    // Opens the transaction; finds the file's company (the lowest code with its
    // CNPJ or CPF, state registration, state and person type: its consolidated
    // company) or creates it (with its series parameters and the access of the
    // default user and of every user who sees a company); then refuses, or with
    // Replace takes out, an earlier load of the same bytes or, for a file with a
    // period, of the same kind, company and an overlapping period. Returns the
    // company's code. Raises EImportRefused or core::EDatabaseError.
    int Begin(const ImportedFile &file, const ImportedCompany &company, WhenLoadedBefore policy);

    // A document of the file's company (its id, company and file are set here); a
    // fiscal coupon is one with cupomFiscal. Refused (EImportRefused) when the
    // consolidated company already holds a document of its model, series and
    // number, from the host, an earlier load or this file.
    void Add(OutputDocument document);
    // A voided number range of the file's company (id, company and file set here).
    void Add(VoidedRange range);

    ImportSummary Commit();

    // What invoices (NF-e/NFC-e XML) need beside Add (StandInImportNfe.cpp).
    // Whether the consolidated company already holds the document's number, from
    // the host, an earlier load or this file: an invoice read again is left out,
    // where Add would refuse its whole file.
    bool Holds(const OutputDocument &document) const;
    // A cancellation event of an invoice loaded before: the consolidated company's
    // authorised documents of that access key become cancelled (situacao 'C').
    // Returns how many did.
    std::int64_t Cancel(const std::string &chaveAcesso);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Hex SHA-256 of a file's bytes; raises core::Exception when it cannot be read.
std::string FileSha256(const std::string &path);
// Hex SHA-256 of bytes in memory (Sha256Text.cpp): what tells apart the loads of
// one file's shares (the invoices of each issuer of a zip).
std::string Sha256Hex(std::string_view bytes);

} // namespace vazod::hostdb
