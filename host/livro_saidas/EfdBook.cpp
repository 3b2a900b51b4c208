#include "EfdBook.h"

#include <stdlib.h>

#include <filesystem>

#include "StandardError.h"
#include "core/DateTime.h"
#include "dbe/Connection.h"
#include "dbe/Engine.h"
#include "file/TemporaryFiles.h"
#include "fiscal/efd/EfdError.h"
#include "generator/StandIn.h"
#include "generator/StandInFiles.h"
#include "importer/EfdImport.h"
#include "schema/SchemaScripts.h"

namespace vazod::saidas::batch {

namespace {

namespace fs = std::filesystem;

std::string Day(core::TDateTime t) {
    return core::FormatDateTime("dd/mm/yyyy", t);
}

void Tell(const std::string &file, const hostdb::EfdImportResult &r) {
    const auto &h = r.reading.header;
    Say("--efd " + file + ": " + h.nome + ", " + Day(h.dtIni) + " a " + Day(h.dtFin) + ": " +
        std::to_string(r.load.documents) + " documentos (" + std::to_string(r.cancelled) +
        " cancelados, " + std::to_string(r.denied) + " denegados), " +
        std::to_string(r.load.voidedRanges) + " faixas inutilizadas; " +
        std::to_string(r.load.coupons) + " dias de ECF (cupons fiscais, fora do livro)");
    for (const std::string &w : r.reading.warnings)
        Say("aviso: " + w);
    for (const std::string &w : r.warnings)
        Say("aviso: " + w);
    constexpr std::size_t kShown = 10;
    for (std::size_t i = 0; i < r.reading.findings.size() && i < kShown; ++i) {
        const auto &f = r.reading.findings[i];
        Say("divergência do arquivo" + (f.line > 0 ? " na linha " + std::to_string(f.line) : "") +
            (f.field.empty() ? "" : ", " + f.field) + ": " + f.message);
    }
    if (r.reading.findings.size() > kShown)
        Say("... e mais " + std::to_string(r.reading.findings.size() - kShown) +
            " divergências do arquivo");
    Say("base própria do arquivo, numa pasta temporária: esta impressão não é registrada no "
        "registro de livros impressos.");
}

} // namespace

EfdBook::EfdBook(BatchOptions &o) {
    if (o.efd.empty()) return;
    std::string pattern = (fs::temp_directory_path() / "vazod-efd-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw core::Exception("não foi possível criar uma pasta temporária");
    folder_.path = pattern;
    // Its files as they are made (".db.partial") and once made, then the folder.
    int slot = 0;
    for (const char *extension : {".db.partial", ".db"})
        for (const hostdb::SchemaScript &script : hostdb::SchemaScripts())
            if (slot < kStandInFiles)
                folder_.registered[slot++] = file::TemporaryFiles::Add(
                    hostdb::SchemaFilePath(folder_.path, script.schema, extension).c_str());
    folder_.registered[kStandInFiles] = file::TemporaryFiles::Add(folder_.path.c_str());

    hostdb::StandInOptions empty;
    empty.documents = 0;
    empty.demoCompanies = false;
    const std::string url = "sqlite:" + folder_.path;
    hostdb::CreateStandInAt(url, empty);
    dbe::Handle *handle = dbe::Engine::Instance().Connect(url);
    struct Disconnect {
        dbe::Handle *h;
        ~Disconnect() { dbe::Engine::Instance().Disconnect(h); }
    } disconnect{handle};
    // No ledger: the register then records nothing, and says so. The load's journal
    // stays in memory: a stand-in that goes at the end needs no journal file, and a
    // signal then finds only the files above to remove.
    handle->connection->ExecuteNative("DROP TABLE vazod.livro_saidas_impresso");
    for (const hostdb::SchemaScript &script : hostdb::SchemaScripts())
        handle->connection->ExecuteNative("PRAGMA " + std::string(script.schema) +
                                          ".journal_mode = MEMORY");
    hostdb::EfdImportResult result;
    try {
        result =
            hostdb::ImportEfdFile(*handle->connection, o.efd, hostdb::WhenLoadedBefore::Refuse);
    } catch (const fiscal::efd::EEfdInvalid &e) {
        throw EfdBookRefused{"--efd " + o.efd + ": " + e.what()};
    } catch (const hostdb::EImportRefused &e) {
        throw EfdBookRefused{"--efd " + o.efd + ": " + e.what()};
    }
    Tell(o.efd, result);

    const auto &h = result.reading.header;
    for (const auto &[date, name] : {std::pair{o.inicio, "inicio"}, std::pair{o.fim, "fim"}})
        if (date != 0 && (date < h.dtIni || date > h.dtFin))
            throw EfdBookRefused{std::string("--") + name + ": " + Day(date) +
                                 " está fora do período do arquivo (" + Day(h.dtIni) + " a " +
                                 Day(h.dtFin) + ")."};
    if (o.inicio == 0) o.inicio = h.dtIni;
    if (o.fim == 0) o.fim = h.dtFin;
    o.db = url;
    o.empresa = result.load.empresa;
}

EfdBook::Folder::~Folder() {
    if (path.empty()) return;
    for (int slot : registered)
        file::TemporaryFiles::Remove(slot);
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

} // namespace vazod::saidas::batch
