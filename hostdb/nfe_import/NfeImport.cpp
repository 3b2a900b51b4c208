#include "nfe_import/NfeImport.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "core/Exceptions.h"
#include "dbe/Connection.h"
#include "dbe/Engine.h"
#include "fiscal/StateCodes.h"
#include "fiscal/nfe/NfeRules.h"
#include "fiscal/nfe/XmlFolder.h"
#include "importer/KnownCompany.h"
#include "nfe_import/NfeDocument.h"

namespace vazod::hostdb {

namespace fs = std::filesystem;
using namespace fiscal::nfe;

namespace {

constexpr std::uint64_t kMaxEntryBytes = 256ull << 20;

struct Invoice {
    NfeInvoice invoice;
    fiscal::Situation situation;
};

// What one file on disk (an .xml, or a .zip and its entries) gives the stand-in.
struct DiskFile {
    fs::path path;
    std::vector<Invoice> invoices;
    std::vector<NfeVoiding> voidings;
    std::vector<std::string> cancellations; // access keys
};

// Everything read first, so that an event cancels an invoice read after it.
class Gatherer {
  public:
    explicit Gatherer(NfeImportSummary &s) : summary_(s) {}

    void Take(XmlRead &&r) {
        ++summary_.read;
        if (!r.content) {
            summary_.unreadable.push_back(r.origin + ": " + r.error);
            return;
        }
        if (files.empty() || files.back().path != r.file) files.push_back({r.file, {}, {}, {}});
        DiskFile &file = files.back();
        for (NfeInvoice &inv : r.content->invoices)
            TakeInvoice(file, std::move(inv));
        for (const NfeEvent &e : r.content->events)
            if (!NotForTheBook(e)) {
                cancelled.insert(e.key);
                file.cancellations.push_back(e.key);
            }
        for (const NfeVoiding &v : r.content->voidings) {
            if (const char *why = NotForTheBook(v))
                Skip(why);
            else if (!voided_.insert({VoidingIssuer(v), v.model, v.series, v.first, v.last}).second)
                Skip("inutilização repetida");
            else
                file.voidings.push_back(v);
        }
    }

    std::vector<DiskFile> files; // in reading order
    std::set<std::string> cancelled;

  private:
    void Skip(const std::string &why) { ++summary_.skipped[why]; }

    void TakeInvoice(DiskFile &file, NfeInvoice &&inv) {
        if (const char *why = NotForTheBook(inv)) return Skip(why);
        const auto situation = ProtocolSituation(inv);
        if (!situation) return Skip("sem protocolo de autorização");
        if (!keys_.insert(inv.key).second) return Skip("chave repetida");
        file.invoices.push_back({std::move(inv), *situation});
    }

    NfeImportSummary &summary_;
    std::set<std::string> keys_;
    std::set<std::tuple<std::string, int, int, std::int64_t, std::int64_t>> voided_;
};

// What one file gives one company: a file of several issuers (a zip of a
// month's invoices of a group) is one load per issuer.
struct IssuerShare {
    ImportedCompany company;
    std::vector<const Invoice *> invoices;
    std::vector<const NfeVoiding *> voidings;
    std::vector<std::string> cancellations; // of documents of earlier loads
};

std::string IssuerIdentity(const ImportedCompany &c) {
    return c.cnpjCpf + ' ' + c.inscricaoEstadual + ' ' + c.uf;
}

// Loads each issuer's share of each file in its own transaction.
class FileLoader {
  public:
    FileLoader(dbe::Connection &c, NfeImportSummary &s, WhenLoadedBefore policy,
               const std::set<std::string> &cancelled)
        : connection_(c), summary_(s), policy_(policy), cancelled_(cancelled) {}

    void Load(const DiskFile &f) {
        const std::vector<IssuerShare> shares = SharesByIssuer(f);
        if (shares.empty()) return;
        ImportedFile file;
        file.tipo = "NFE";
        file.nome = f.path.string();
        const std::string digest = FileSha256(file.nome);
        for (const IssuerShare &share : shares) {
            // A share is told from the file's other shares by its issuer.
            if (shares.size() > 1) {
                file.nome = f.path.string() + " (emitente " + share.company.cnpjCpf + ")";
                file.sha256 = Sha256Hex(digest + ' ' + IssuerIdentity(share.company));
            } else {
                file.sha256 = digest;
            }
            try {
                Write(share, file);
            } catch (const EImportRefused &e) {
                summary_.refused.push_back(e.what());
            }
        }
    }

  private:
    // Invoices by issuer; voidings with the invoices of their CNPJ, else by CNPJ
    // under the company the stand-in knows by that number (or a new one);
    // cancellations of documents loaded before under those documents' company.
    std::vector<IssuerShare> SharesByIssuer(const DiskFile &f) {
        std::vector<IssuerShare> shares;
        std::map<std::string, std::size_t> byIdentity;
        const auto partOf = [&](const ImportedCompany &company) -> IssuerShare & {
            const auto [it, added] = byIdentity.emplace(IssuerIdentity(company), shares.size());
            if (added) shares.push_back({company, {}, {}, {}});
            return shares[it->second];
        };
        for (const Invoice &i : f.invoices)
            partOf(IssuerCompany(i.invoice)).invoices.push_back(&i);
        for (const NfeVoiding &v : f.voidings) {
            const std::string number = VoidingIssuer(v);
            IssuerShare *mine = nullptr;
            for (IssuerShare &p : shares)
                if (p.company.cnpjCpf == number && !mine) mine = &p;
            if (!mine) {
                const std::optional<ImportedCompany> company = VoidingCompany(v);
                if (!company) continue;
                mine = &partOf(*company);
            }
            mine->voidings.push_back(&v);
        }
        for (const std::string &key : f.cancellations)
            if (const auto company = CompanyOfKey(connection_, key))
                partOf(*company).cancellations.push_back(key);
        return shares;
    }

    std::optional<ImportedCompany> VoidingCompany(const NfeVoiding &v) {
        const std::string number = VoidingIssuer(v);
        if (auto known = CompanyByNumber(connection_, number)) return known;
        ImportedCompany c;
        c.cnpjCpf = number;
        c.uf = std::string(fiscal::StateOfIbgeCode(v.ufCode));
        c.razaoSocial = "CNPJ " + number;
        if (c.uf.empty()) {
            ++summary_.skipped["inutilização de UF desconhecida"];
            return std::nullopt;
        }
        return c;
    }

    void Write(const IssuerShare &share, const ImportedFile &file) {
        StandInImport load(connection_);
        load.Begin(file, share.company, policy_);
        std::size_t invoices = 0, cancelled = 0, denied = 0, held = 0;
        for (const Invoice *i : share.invoices) {
            const fiscal::Situation situation =
                cancelled_.count(i->invoice.key) ? fiscal::Situation::Cancelled : i->situation;
            OutputDocument document = InvoiceDocument(i->invoice, situation);
            if (load.Holds(document)) {
                ++held;
                continue;
            }
            load.Add(std::move(document));
            ++invoices;
            cancelled += situation == fiscal::Situation::Cancelled;
            denied += situation == fiscal::Situation::Denied;
        }
        for (const NfeVoiding *v : share.voidings)
            load.Add(VoidingRange(*v));
        for (const std::string &key : share.cancellations)
            cancelled += static_cast<std::size_t>(load.Cancel(key));
        summary_.alreadyLoaded += held;
        // Nothing new (every invoice held, the cancelled documents cancelled
        // already): rolled back, not recorded.
        if (invoices + share.voidings.size() + cancelled == 0) return;
        const ImportSummary done = load.Commit();
        summary_.invoices += invoices;
        summary_.cancelled += cancelled;
        summary_.denied += denied;
        summary_.voided += share.voidings.size();
        summary_.companiesCreated += done.companyCreated;
        ++summary_.filesLoaded;
    }

    dbe::Connection &connection_;
    NfeImportSummary &summary_;
    WhenLoadedBefore policy_;
    const std::set<std::string> &cancelled_;
};

} // namespace

NfeImportSummary ImportNfe(const std::string &url, const std::vector<std::string> &inputs,
                           WhenLoadedBefore policy,
                           const std::function<void(std::size_t, std::size_t)> &progress) {
    NfeImportSummary summary;
    Gatherer gatherer(summary);
    const auto take = [&](XmlRead &&r) { gatherer.Take(std::move(r)); };
    for (const std::string &input : inputs) {
        std::error_code ec;
        if (fs::is_directory(input, ec))
            ReadXmlFolder(input, take);
        else if (fs::is_regular_file(input, ec))
            ReadXmlFile(input, fs::path(input).filename().string(), take, kMaxEntryBytes);
        else
            throw core::Exception("arquivo ou pasta não encontrado: " + input);
    }

    dbe::Handle *handle = dbe::Engine::Instance().Connect(url);
    struct Disconnect {
        dbe::Handle *h;
        ~Disconnect() { dbe::Engine::Instance().Disconnect(h); }
    } disconnect{handle};
    FileLoader loader(*handle->connection, summary, policy, gatherer.cancelled);
    // Invoices first, in reading order, so that a company is created by its first
    // invoice; then the files of voidings and events alone.
    std::vector<const DiskFile *> order;
    for (const DiskFile &f : gatherer.files)
        if (!f.invoices.empty()) order.push_back(&f);
    for (const DiskFile &f : gatherer.files)
        if (f.invoices.empty()) order.push_back(&f);
    for (std::size_t i = 0; i < order.size(); ++i) {
        loader.Load(*order[i]);
        if (progress) progress(i + 1, order.size());
    }
    return summary;
}

} // namespace vazod::hostdb
