#include "importer/ImportArguments.h"

#include <cstdio>

namespace vazod::hostdb {

bool IsPostgresUrl(const std::string &url) {
    return url.starts_with("postgresql://") || url.starts_with("postgres://");
}

std::optional<ImportArguments> ParseImportArguments(const std::vector<std::string> &args,
                                                    const char *command, const char *what) {
    ImportArguments a;
    for (const std::string &arg : args) {
        if (arg == "--substituir") {
            a.policy = WhenLoadedBefore::Replace;
        } else if (arg.starts_with("-")) {
            std::fprintf(stderr, "vazod-hostdb: %s: opção desconhecida '%s'\n", command,
                         arg.c_str());
            return std::nullopt;
        } else if (a.target.empty()) {
            a.target = arg;
        } else {
            a.inputs.push_back(arg);
        }
    }
    const bool sqlite =
        a.target.starts_with("sqlite:") && a.target.size() > 7 && a.target != "sqlite::memory:";
    if (!sqlite && !IsPostgresUrl(a.target)) {
        std::fprintf(stderr,
                     "vazod-hostdb: %s: o destino deve ser sqlite:PASTA ou postgresql://..., "
                     "não '%s'\n",
                     command, a.target.c_str());
        return std::nullopt;
    }
    if (a.inputs.empty()) {
        std::fprintf(stderr, "vazod-hostdb: %s: informe %s\n", command, what);
        return std::nullopt;
    }
    return a;
}

} // namespace vazod::hostdb
