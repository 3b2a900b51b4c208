#include "nfe_import/ImportNfeCommand.h"

#include <cstdio>
#include <exception>

#include "importer/ImportArguments.h"
#include "importer/ImportTarget.h"
#include "nfe_import/NfeImport.h"

namespace vazod::hostdb {

const char *const kImportNfeUsage =
    R"(import-nfe loads real NF-e/NFC-e XML into the stand-in at TARGET, making it first
         (without the demo companies) when TARGET holds none: every authorised
         or denied output invoice in production (tpAmb 1) of the .xml files, .zip
         archives and folders given (subfolders too), with its issuing company
         (created when missing), recipient, items in the host's columns,
         cancellations from events and voided ranges from voiding results; one
         transaction per file (an .xml, or a .zip with its entries; a zip of
         several issuers, one per issuer), recorded in zovir_ari.arquivo_importado.
         A file loaded before is left out (listed under "não importado");
         --substituir loads it again in place of the earlier load. Invoices whose
         number the company holds are left as they are.
)";

namespace {

constexpr std::size_t kShown = 20; // lines of a list shown before "... e mais N"

void List(const char *what, const std::vector<std::string> &lines) {
    for (std::size_t i = 0; i < lines.size() && i < kShown; ++i)
        std::printf("  %s: %s\n", what, lines[i].c_str());
    if (lines.size() > kShown) std::printf("  ... e mais %zu\n", lines.size() - kShown);
}

} // namespace

int RunImportNfe(const std::vector<std::string> &args) {
    const std::optional<ImportArguments> parsed =
        ParseImportArguments(args, "import-nfe", "arquivos XML ou ZIP, ou pastas");
    if (!parsed) return 2;
    const std::string &target = parsed->target;
    const std::vector<std::string> &inputs = parsed->inputs;
    const WhenLoadedBefore policy = parsed->policy;
    NfeImportSummary s;
    try {
        if (!EnsureImportTarget(target)) return 1;
        s = ImportNfe(target, inputs, policy, [](std::size_t done, std::size_t total) {
            if (done % 1000 == 0 || done == total)
                std::fprintf(stderr, "vazod-hostdb: arquivos: %zu de %zu\n", done, total);
        });
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vazod-hostdb: import-nfe: %s\n", e.what());
        return 1;
    }
    std::printf("%zu XML lidos: %zu notas importadas (%zu canceladas, %zu denegadas), %zu "
                "inutilizações, de %zu arquivos; %zu empresas criadas; %zu notas já estavam "
                "na base\n",
                s.read, s.invoices, s.cancelled, s.denied, s.voided, s.filesLoaded,
                s.companiesCreated, s.alreadyLoaded);
    for (const auto &[reason, n] : s.skipped)
        std::printf("  ignorados: %s: %zu\n", reason.c_str(), n);
    List("ilegível", s.unreadable);
    List("não importado", s.refused);
    return 0;
}

} // namespace vazod::hostdb
