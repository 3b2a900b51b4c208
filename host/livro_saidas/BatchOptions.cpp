#include "BatchOptions.h"

#include "core/Text.h"

namespace vazod::saidas::batch {

const char *UsageText() {
    return R"(vazod-livro-saidas: prints the outputs register (Registro de Saídas) without windows

usage: vazod-livro-saidas --db URL [--empresa CODE] --inicio DD/MM/YYYY --fim DD/MM/YYYY
                          --livro N --folha N [--cfop A,B] [--categoria A,B] [--uf UF]
                          [--resumo-uf] [--resumo-cfop] [--resumo-st]
                          (--pdf FILE | --printer NAME) [--xlsx FILE] | --xlsx FILE

  --db URL          database: sqlite:DIR (a stand-in directory), sqlite::memory: or a
                    PostgreSQL URL (postgresql://USER@HOST:PORT/DB)
  --empresa CODE    a company code; the book covers the consolidated company whose list
                    holds it (default: the company set on the connection, else 1)
  --inicio, --fim   the period, both days included
  --livro N         book number (1 or more)
  --folha N         number of the book's first page printed here (2 or more)
  --cfop A,B        only these CFOPs (default: all)
  --categoria A,B   only these order categories (default: all)
  --uf UF           only documents of this state (default: all)
  --resumo-uf       add the summary by state
  --resumo-cfop     add the summary by CFOP
  --resumo-st       add the tax-substitution summary by CFOP
  --pdf FILE        write the book to FILE (written beside it, renamed when complete)
  --printer NAME    print on the printer NAME (no dialog)
  --xlsx FILE       write the book's data to the workbook FILE: sheet "Registro", one row
                    per tax line, and a sheet per summary asked for (renamed when complete)
  --help            this text

Exit status: 0 printed; 2 invalid parameters; 1 any other failure.
Progress (pages made) goes to standard error.
)";
}

BatchOptions ParseOptions(const std::vector<std::string> &args) {
    BatchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw UsageError{a + " precisa de um valor"};
            return args[++i];
        };
        auto list = [&] {
            std::vector<std::string> items;
            for (const auto &item : core::Split(value(), ','))
                if (!core::Trim(item).empty()) items.push_back(core::Trim(item));
            return items;
        };
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--db") o.db = value();
        else if (a == "--empresa") {
            const std::string v = value();
            int code = 0;
            if (!core::TryStrToInt(v, code) || code <= 0)
                throw UsageError{"--empresa: código de empresa inválido: " + v};
            o.empresa = code;
        } else if (a == "--inicio") o.inicio = value();
        else if (a == "--fim") o.fim = value();
        else if (a == "--livro") o.livro = value();
        else if (a == "--folha") o.folha = value();
        else if (a == "--cfop") o.cfops = list();
        else if (a == "--categoria") o.categorias = list();
        else if (a == "--uf") o.uf = core::UpperCase(core::Trim(value()));
        else if (a == "--resumo-uf") o.resumoUf = true;
        else if (a == "--resumo-cfop") o.resumoCfop = true;
        else if (a == "--resumo-st") o.resumoSt = true;
        else if (a == "--pdf") o.pdf = value();
        else if (a == "--printer") o.printer = value();
        else if (a == "--xlsx") o.xlsx = value();
        else throw UsageError{"opção desconhecida: " + a};
    }
    if (o.help) return o;
    if (o.db.empty()) throw UsageError{"--db é obrigatório"};
    if (!o.pdf.empty() && !o.printer.empty()) throw UsageError{"informe --pdf FILE ou --printer NAME"};
    if (o.pdf.empty() && o.printer.empty() && o.xlsx.empty())
        throw UsageError{"informe --pdf FILE ou --printer NAME"};
    return o;
}

} // namespace vazod::saidas::batch
