#include "importer/ImportEfdCommand.h"

#include <cstdio>

#include "core/DateTime.h"
#include "dbe/Connection.h"
#include "dbe/Engine.h"
#include "fiscal/efd/EfdError.h"
#include "importer/EfdImport.h"
#include "importer/ImportArguments.h"
#include "importer/ImportTarget.h"

namespace vazod::hostdb {

const char *const kImportEfdUsage =
    R"(import-efd loads EFD ICMS/IPI files (one month of one establishment each) into the
         stand-in at TARGET, one transaction per file, making the stand-in first
         (without the demo companies) when TARGET holds none: the company of the
         0000 (found by CNPJ/CPF, state registration, state and person type, or
         created), its own outputs with their recipients and book lines, cancelled
         and denied documents, voided numbers as voided ranges, cash-register days
         as fiscal coupons. A file loaded before (the same bytes, or the same
         company and month) is refused; --substituir replaces the earlier load.
         The book of the month is then the register's own:
           vazod-livro-saidas --db TARGET --empresa N --inicio ... --fim ...
)";

namespace {

std::string Day(core::TDateTime t) {
    return core::FormatDateTime("dd/mm/yyyy", t);
}

void Report(const std::string &file, const EfdImportResult &r) {
    const fiscal::efd::Header &h = r.reading.header;
    std::printf("%s: empresa %d%s, %s a %s: %lld documentos (%lld cancelados, %lld denegados), "
                "%lld cupons fiscais (dias de ECF), %lld faixas inutilizadas",
                file.c_str(), r.load.empresa, r.load.companyCreated ? " (criada)" : "",
                Day(h.dtIni).c_str(), Day(h.dtFin).c_str(),
                static_cast<long long>(r.load.documents), static_cast<long long>(r.cancelled),
                static_cast<long long>(r.denied), static_cast<long long>(r.load.coupons),
                static_cast<long long>(r.load.voidedRanges));
    if (r.load.replacedLoads > 0)
        std::printf("; substituiu a importação anterior (%lld documentos)",
                    static_cast<long long>(r.load.replacedDocuments));
    std::printf("\n");
    if (r.otherDocuments + r.transportOutputs + r.otherTransportDocuments > 0)
        std::printf("  fora do livro: %lld entradas e documentos de terceiros (C100), %lld "
                    "documentos de transporte (D100) de saída e %lld de entrada\n",
                    static_cast<long long>(r.otherDocuments),
                    static_cast<long long>(r.transportOutputs),
                    static_cast<long long>(r.otherTransportDocuments));
    for (const std::string &w : r.reading.warnings)
        std::printf("  aviso: %s\n", w.c_str());
    for (const std::string &w : r.warnings)
        std::printf("  aviso: %s\n", w.c_str());
    constexpr std::size_t kShown = 20;
    for (std::size_t i = 0; i < r.reading.findings.size() && i < kShown; ++i) {
        const fiscal::efd::EfdFinding &f = r.reading.findings[i];
        std::printf("  divergência do arquivo%s%s: %s\n",
                    f.line > 0 ? (" na linha " + std::to_string(f.line)).c_str() : "",
                    f.field.empty() ? "" : (", " + f.field).c_str(), f.message.c_str());
    }
    if (r.reading.findings.size() > kShown)
        std::printf("  ... e mais %zu divergências do arquivo\n",
                    r.reading.findings.size() - kShown);
}

} // namespace

int RunImportEfd(const std::vector<std::string> &args) {
    const std::optional<ImportArguments> parsed =
        ParseImportArguments(args, "import-efd", "um ou mais arquivos EFD");
    if (!parsed) return 2;
    const std::string &target = parsed->target;
    const std::vector<std::string> &files = parsed->inputs;
    const WhenLoadedBefore policy = parsed->policy;
    if (!EnsureImportTarget(target)) return 1;
    dbe::Handle *handle = dbe::Engine::Instance().Connect(target);
    struct Disconnect {
        dbe::Handle *h;
        ~Disconnect() { dbe::Engine::Instance().Disconnect(h); }
    } disconnect{handle};
    for (std::size_t i = 0; i < files.size(); ++i) {
        try {
            Report(files[i], ImportEfdFile(*handle->connection, files[i], policy));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "vazod-hostdb: %s: %s\n", files[i].c_str(), e.what());
            if (i + 1 < files.size())
                std::fprintf(stderr, "vazod-hostdb: %zu arquivos seguintes não foram importados\n",
                             files.size() - i - 1);
            return 1;
        }
    }
    return 0;
}

} // namespace vazod::hostdb
