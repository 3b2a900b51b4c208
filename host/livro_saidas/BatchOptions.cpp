#include "BatchOptions.h"

#include <filesystem>

#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <map>

#include "core/Text.h"

namespace vazod::saidas::batch {
namespace {

struct OptionSpec {
    const char *name;
    const char *valueName; // nullptr: a switch
    const char *help;
};

const OptionSpec kOptions[] = {
    {"db", "URL",
     "database: sqlite:DIR (a stand-in directory), sqlite::memory: or a PostgreSQL URL "
     "(postgresql://USER@HOST:PORT/DB)"},
    {"empresa", "CODE",
     "a company code; the book covers the consolidated company whose list holds it "
     "(default: 1, the design default company of a session)"},
    {"inicio", "DD/MM/YYYY", "first day of the period"},
    {"fim", "DD/MM/YYYY", "last day of the period"},
    {"livro", "N", "book number (1 or more)"},
    {"folha", "N", "number of the book's first page printed here (2 or more)"},
    {"cfop", "A,B", "only these CFOPs (default: all)"},
    {"categoria", "A,B", "only these order categories (default: all)"},
    {"uf", "UF", "only documents of this state (default: all)"},
    {"resumo-uf", nullptr, "add the summary by state"},
    {"resumo-cfop", nullptr, "add the summary by CFOP"},
    {"resumo-st", nullptr, "add the tax-substitution summary by CFOP"},
    {"termos", nullptr,
     "print the book's terms: a termo de abertura on the sheet before the first page of a "
     "book that starts here (sheet 1 before page 2) and a termo de encerramento on the sheet "
     "after the last page of a book whose last page (numero_pagina_livro_entrada) is "
     "reached; needs --pdf or --printer"},
    {"encerrar", nullptr,
     "close the book: a termo de encerramento also after the last page printed here "
     "(only with --termos)"},
    {"pdf", "FILE", "write the book to FILE (written beside it, renamed when complete)"},
    {"printer", "NAME", "print on the CUPS printer NAME (no dialog)"},
    {"xlsx", "FILE",
     "write the book's data to the workbook FILE: sheet \"Registro\", one row per tax line, "
     "and a sheet per summary asked for (renamed when complete)"},
    {"continuar", nullptr,
     "take book and first page from the ledger of printed books: the sheet after the last "
     "one printed, or page P of the next book once the last book is full or closed "
     "(not with --livro/--folha)"},
    {"reimprimir", nullptr,
     "print even when the period was printed before, or leaves unprinted days after the "
     "last period printed (without it the command stops with status 2)"},
    {"livros", nullptr,
     "list the company's printed books (ledger) on standard output and exit; needs --db "
     "and --empresa"},
    {"help", nullptr, "this text"},
    {"version", nullptr, "the version, and the libraries it was built with"},
};

// The calendar the system's dates live in: day 1 is 31/12/1899.
constexpr int kFirstYear = 1900, kLastYear = 9999;

[[noreturn]] void Refuse(const std::string &option, const std::string &why) {
    throw UsageError{"--" + option + ": " + why};
}

void AddOptions(QCommandLineParser &parser) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionSpec &o : kOptions) {
        QStringList names{QString::fromLatin1(o.name)};
        if (std::string(o.name) == "help") names << "h";
        if (o.valueName)
            parser.addOption({names, QString::fromUtf8(o.help), QString::fromLatin1(o.valueName)});
        else
            parser.addOption({names, QString::fromUtf8(o.help)});
    }
}

bool TakesValue(const std::string &arg) {
    for (const OptionSpec &o : kOptions)
        if (o.valueName && arg == std::string("--") + o.name) return true;
    return false;
}

// QCommandLineParser takes the next argument as the value even when it is the next
// option ("--inicio --fim 31/01/2026"): name the option whose value is missing.
void CheckValuesPresent(const std::vector<std::string> &args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (!TakesValue(args[i])) continue;
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
            Refuse(args[i].substr(2), "falta o valor");
        ++i;
    }
}

std::string Value(const QCommandLineParser &parser, const char *name) {
    return parser.value(QString::fromLatin1(name)).toStdString();
}

core::TDateTime ReadDate(const QCommandLineParser &parser, const char *name) {
    if (!parser.isSet(name)) return 0; // the register's own check names the missing date
    const std::string text = core::Trim(Value(parser, name));
    core::TDateTime value = 0;
    if (text.empty() || !core::TryStrToDate(text, value)) Refuse(name, "Data Inválida: " + text);
    const int year = core::DecodeDate(value).Year;
    if (year < kFirstYear || year > kLastYear)
        Refuse(name, "data fora do calendário (" + std::to_string(kFirstYear) + " a " +
                         std::to_string(kLastYear) + "): " + text);
    return value;
}

double ReadNumber(const std::string &text, const char *name) {
    if (core::Trim(text).empty()) return 0;
    int value = 0;
    if (!core::TryStrToInt(core::Trim(text), value)) Refuse(name, "número inválido: " + text);
    return value;
}

// A list of codes: each entry a positive whole number. The 0 that lets every code
// pass is the register's own marker for an empty list, never a code.
std::vector<std::int32_t> ReadCodes(const QCommandLineParser &parser, const char *name) {
    std::vector<std::int32_t> codes;
    if (!parser.isSet(name)) return codes;
    const std::string text = Value(parser, name);
    for (const std::string &raw : core::Split(text, ',')) {
        const std::string item = core::Trim(raw);
        if (item.empty()) Refuse(name, "item vazio na lista: \"" + text + "\"");
        long long value = 0;
        try {
            size_t used = 0;
            value = std::stoll(item, &used);
            if (used != item.size()) throw std::invalid_argument(item);
        } catch (const std::exception &) {
            Refuse(name, "código inválido: " + item);
        }
        if (value <= 0 || value > INT32_MAX)
            Refuse(name, "o código deve ser um inteiro positivo: " + item);
        codes.push_back(static_cast<std::int32_t>(value));
    }
    return codes;
}

void RefuseRepeated(const QCommandLineParser &parser) {
    std::map<std::string, int> seen;
    for (const QString &name : parser.optionNames()) {
        std::string n = name.toStdString();
        if (n == "h") n = "help";
        if (++seen[n] == 2) Refuse(n, "opção repetida");
    }
}

} // namespace

std::string UsageText() {
    QCommandLineParser parser;
    AddOptions(parser);
    parser.setApplicationDescription(
        "vazod-livro-saidas: prints the outputs register (Registro de Saídas) without windows\n\n"
        "Exit status: 0 printed (or listed); 2 invalid parameters, or a period printed before or\n"
        "leaving unprinted days (see --reimprimir); 1 any other failure; 129/130/143 stopped\n"
        "by a signal (the temporary file is removed). Progress (the queries, then the pages\n"
        "made) goes to standard error.");
    // No application object exists yet to name the program.
    return parser.helpText().replace("<executable_name>", "vazod-livro-saidas").toStdString();
}

namespace {

// Two names of one file, after links (and "..", and a hard link) are resolved: the
// book and its workbook would overwrite each other.
bool SameFile(const std::string &a, const std::string &b) {
    std::error_code ec, eca, ecb;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    const auto ca = std::filesystem::weakly_canonical(a, eca);
    const auto cb = std::filesystem::weakly_canonical(b, ecb);
    return !eca && !ecb && ca == cb;
}

} // namespace

BatchOptions ParseOptions(const std::vector<std::string> &args) {
    CheckValuesPresent(args);
    QStringList arguments{"vazod-livro-saidas"};
    for (const auto &a : args)
        arguments << QString::fromStdString(a);
    QCommandLineParser parser;
    AddOptions(parser);
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            throw UsageError{"opção desconhecida: " + unknown.first().toStdString()};
        throw UsageError{parser.errorText().toStdString()};
    }
    if (!parser.positionalArguments().isEmpty())
        throw UsageError{"argumento inesperado: " +
                         parser.positionalArguments().first().toStdString()};
    RefuseRepeated(parser);

    BatchOptions o;
    o.help = parser.isSet("help");
    o.version = parser.isSet("version");
    if (o.help || o.version) return o;
    o.db = Value(parser, "db");
    if (parser.isSet("empresa")) {
        const std::string v = core::Trim(Value(parser, "empresa"));
        int code = 0;
        if (!core::TryStrToInt(v, code) || code <= 0)
            Refuse("empresa", "código de empresa inválido: " + v);
        o.empresa = code;
    }
    o.inicio = ReadDate(parser, "inicio");
    o.fim = ReadDate(parser, "fim");
    o.livroText = Value(parser, "livro");
    o.livro = ReadNumber(o.livroText, "livro");
    o.folhaText = Value(parser, "folha");
    o.folha = ReadNumber(o.folhaText, "folha");
    o.cfops = ReadCodes(parser, "cfop");
    o.categorias = ReadCodes(parser, "categoria");
    o.uf = core::UpperCase(core::Trim(Value(parser, "uf")));
    if (parser.isSet("uf") && o.uf.empty()) Refuse("uf", "falta o valor");
    o.resumoUf = parser.isSet("resumo-uf");
    o.resumoCfop = parser.isSet("resumo-cfop");
    o.resumoSt = parser.isSet("resumo-st");
    o.termos = parser.isSet("termos");
    o.encerrar = parser.isSet("encerrar");
    o.pdf = Value(parser, "pdf");
    o.printer = Value(parser, "printer");
    o.xlsx = Value(parser, "xlsx");
    o.continuar = parser.isSet("continuar");
    o.reimprimir = parser.isSet("reimprimir");
    o.livros = parser.isSet("livros");
    if (o.db.empty()) Refuse("db", "é obrigatório");
    if (o.livros) {
        if (!o.empresa) Refuse("livros", "informe --empresa CODE");
        if (parser.isSet("pdf") || parser.isSet("printer") || parser.isSet("xlsx"))
            Refuse("livros", "lista os livros impressos e não imprime: sem --pdf, --printer "
                             "ou --xlsx");
        return o;
    }
    if (o.continuar && (parser.isSet("livro") || parser.isSet("folha")))
        Refuse("continuar", "o livro e a folha vêm do registro de livros impressos: sem "
                            "--livro e --folha");
    if (parser.isSet("pdf") && o.pdf.empty()) Refuse("pdf", "falta o valor");
    if (parser.isSet("printer") && o.printer.empty()) Refuse("printer", "falta o valor");
    if (parser.isSet("xlsx") && o.xlsx.empty()) Refuse("xlsx", "falta o valor");
    if ((!o.pdf.empty() && !o.printer.empty()) ||
        (o.pdf.empty() && o.printer.empty() && o.xlsx.empty()))
        throw UsageError{"informe --pdf FILE ou --printer NAME"};
    if (!o.pdf.empty() && !o.xlsx.empty() && SameFile(o.pdf, o.xlsx))
        Refuse("xlsx", "é o mesmo arquivo de --pdf: " + o.xlsx);
    if (o.encerrar && !o.termos) Refuse("encerrar", "só com --termos");
    if (o.termos && o.pdf.empty() && o.printer.empty())
        Refuse("termos", "os termos são folhas do livro: informe --pdf FILE ou --printer NAME");
    return o;
}

} // namespace vazod::saidas::batch
