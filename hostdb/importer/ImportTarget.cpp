#include "importer/ImportTarget.h"

#include <cstdio>
#include <filesystem>

#include "dbe/Connection.h"
#include "dbe/Engine.h"
#include "generator/StandIn.h"
#include "importer/ImportArguments.h"
#include "importer/ImportSql.h"

namespace vazod::hostdb {

bool EnsureImportTarget(const std::string &url) {
    StandInOptions empty;
    empty.documents = 0;
    empty.demoCompanies = false;
    if (IsPostgresUrl(url)) {
        dbe::Handle *h = dbe::Engine::Instance().Connect(url);
        const bool has =
            importsql::Number(*h->connection, "SELECT COUNT(*) FROM pg_catalog.pg_namespace WHERE "
                                              "nspname = 'zovir_ari'") > 0;
        dbe::Engine::Instance().Disconnect(h);
        if (!has) {
            CreateStandInAt(url, empty);
            std::printf("%s: base criada, sem as empresas de demonstração\n", url.c_str());
        }
        return true;
    }
    const std::filesystem::path dir = url.substr(7);
    if (StandInIsCurrent(dir)) return true;
    std::error_code ec;
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_empty(dir, ec)) {
        std::fprintf(stderr,
                     "vazod-hostdb: %s não é uma base desta versão (vazod-hostdb check); "
                     "crie-a de novo com vazod-hostdb create ... --force, ou use outra pasta\n",
                     dir.c_str());
        return false;
    }
    CreateStandInAt(url, empty);
    std::printf("%s: base criada, sem as empresas de demonstração\n", dir.c_str());
    return true;
}

} // namespace vazod::hostdb
