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
     "base de dados: sqlite:PASTA (uma pasta da base substituta), sqlite::memory: ou uma URL "
     "do PostgreSQL (postgresql://USUÁRIO@SERVIDOR:PORTA/BASE)"},
    {"empresa", "CÓDIGO",
     "código de uma empresa; o livro cobre a empresa consolidada cuja lista o contém "
     "(padrão: 1, a empresa padrão de uma sessão)"},
    {"inicio", "DD/MM/AAAA", "primeiro dia do período"},
    {"fim", "DD/MM/AAAA", "último dia do período"},
    {"livro", "N", "número do livro (1 ou mais)"},
    {"folha", "N", "número da primeira folha do livro impressa aqui (2 ou mais)"},
    {"cfop", "A,B", "só estes CFOPs (padrão: todos)"},
    {"categoria", "A,B", "só estas categorias de pedido (padrão: todas)"},
    {"uf", "UF", "só os documentos desta UF (padrão: todas)"},
    {"resumo-uf", nullptr, "acrescenta o resumo por UF"},
    {"resumo-cfop", nullptr, "acrescenta o resumo por CFOP"},
    {"resumo-st", nullptr, "acrescenta o resumo da substituição tributária por CFOP"},
    {"termos", nullptr,
     "imprime os termos do livro: um termo de abertura na folha antes da primeira página de "
     "um livro que começa aqui (a folha 1 antes da página 2) e um termo de encerramento na "
     "folha depois da última página de um livro cuja última página "
     "(numero_pagina_livro_entrada) é atingida; exige --pdf ou --printer"},
    {"encerrar", nullptr,
     "encerra o livro: um termo de encerramento também depois da última página impressa aqui "
     "(só com --termos)"},
    {"pdf", "ARQUIVO",
     "grava o livro em ARQUIVO (escrito ao lado dele e renomeado quando completo)"},
    {"printer", "NOME", "imprime na impressora NOME do CUPS (sem diálogo)"},
    {"xlsx", "ARQUIVO",
     "grava os dados do livro na planilha ARQUIVO: a aba \"Registro\", uma linha por linha de "
     "imposto, e uma aba por resumo pedido (renomeada quando completa)"},
    {"continuar", nullptr,
     "toma o livro e a primeira folha do registro de livros impressos: a folha depois da "
     "última impressa, ou a página P do livro seguinte quando o último está cheio ou "
     "encerrado (sem --livro e --folha)"},
    {"reimprimir", nullptr,
     "imprime mesmo quando o período já foi impresso, deixa dias sem impressão depois do "
     "último período impresso ou cai em folhas já impressas do livro (então uma cópia, que "
     "não é registrada); sem ela o comando para com o status 2"},
    {"livros", nullptr,
     "lista as impressões registradas da empresa e, depois, cada livro com suas folhas, "
     "seus dias e se foi encerrado, na saída padrão, e termina; exige "
     "--db e --empresa"},
    {"conferir", nullptr,
     "confere o livro em vez de imprimi-lo (conferência): a numeração e, com --xml, as "
     "notas de uma pasta, com --efd, um arquivo da EFD ICMS/IPI; as ocorrências vão para a "
     "saída padrão em linhas separadas por tabulação, ou para --pdf (um relatório de páginas "
     "próprias, nunca folhas do livro) e --xlsx; status 0 nada encontrado, 3 algo "
     "encontrado; requer --db, --inicio, --fim (--empresa: 1 se omitida)"},
    {"xml", "PASTA",
     "com --conferir: uma pasta de XML de NF-e/NFC-e (e arquivos .zip), com as subpastas"},
    {"efd", "ARQUIVO",
     "imprime o livro de um arquivo da EFD ICMS/IPI: o arquivo é carregado numa base "
     "própria (numa pasta temporária, apagada no fim); a empresa e o período vêm dele "
     "(--inicio e --fim podem estreitar o período); nada é registrado no registro de "
     "livros impressos (sem --db, --empresa, --continuar, --reimprimir, --livros). Com "
     "--conferir: confere o livro da base --db com o arquivo (documentos, situações, "
     "valores, inutilizações, a apuração do ICMS e as falhas do próprio arquivo); o arquivo "
     "deve ser do CNPJ da empresa e cobrir o período"},
    {"help", nullptr, "mostra este texto"},
    {"version", nullptr, "mostra a versão e as bibliotecas com que foi compilado"},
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
            parser.addOption({names, QString::fromUtf8(o.help), QString::fromUtf8(o.valueName)});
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

// "--resumo-uf=1": the parser's own words for it are English.
void RefuseValueOfSwitch(const std::vector<std::string> &args) {
    for (const std::string &arg : args)
        for (const OptionSpec &o : kOptions)
            if (!o.valueName && arg.rfind(std::string("--") + o.name + "=", 0) == 0)
                Refuse(o.name, "esta opção não leva valor");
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

// The conferência takes the register's company and period and none of its book,
// filter or printer options.
void CheckConferirOptions(const QCommandLineParser &parser) {
    for (const char *option :
         {"livro", "folha", "cfop", "categoria", "uf", "resumo-uf", "resumo-cfop", "resumo-st",
          "termos", "encerrar", "printer", "continuar", "reimprimir", "livros"})
        if (parser.isSet(option))
            Refuse(option, "não se usa com --conferir (a conferência não é folha de livro e não "
                           "aplica os filtros do livro)");
    if (parser.isSet("xml") && Value(parser, "xml").empty()) Refuse("xml", "falta o valor");
    if (parser.isSet("pdf") && Value(parser, "pdf").empty()) Refuse("pdf", "falta o valor");
    if (parser.isSet("xlsx") && Value(parser, "xlsx").empty()) Refuse("xlsx", "falta o valor");
    if (!parser.isSet("inicio")) Refuse("inicio", "é obrigatório com --conferir");
    if (!parser.isSet("fim")) Refuse("fim", "é obrigatório com --conferir");
}

} // namespace

std::string UsageText() {
    QCommandLineParser parser;
    AddOptions(parser);
    parser.setApplicationDescription(
        "vazod-livro-saidas: imprime o Registro de Saídas (ICMS/IPI) sem janelas\n\n"
        "Status de saída: 0 impresso (ou listado; com --conferir, nada encontrado); 3 com\n"
        "--conferir, algo encontrado; 2 parâmetros inválidos, ou um período já\n"
        "impresso, que deixa dias sem impressão ou que cai em folhas já impressas (veja\n"
        "--reimprimir); 1 qualquer outra falha; 129/130/143 interrompido por um sinal (o\n"
        "arquivo temporário é removido). O progresso (as consultas, depois as páginas feitas)\n"
        "vai para a saída de erro.");
    // No application object exists yet to name the program, nor a translation of the
    // parser's own few words.
    return parser.helpText()
        .replace("<executable_name>", "vazod-livro-saidas")
        .replace("Usage:", "Uso:")
        .replace("[options]", "[opções]")
        .replace("\nOptions:\n", "\nOpções:\n")
        .toStdString();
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
        RefuseValueOfSwitch(args);
        throw UsageError{"opções inválidas: " + parser.errorText().toStdString()};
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
    o.conferir = parser.isSet("conferir");
    o.xml = Value(parser, "xml");
    o.efd = Value(parser, "efd");
    if (parser.isSet("efd") && o.conferir) {
        // The conferência's second source: the book comes from --db.
        if (o.efd.empty()) Refuse("efd", "falta o valor");
        if (o.db.empty()) Refuse("db", "é obrigatório");
    } else if (parser.isSet("efd")) {
        if (o.efd.empty()) Refuse("efd", "falta o valor");
        for (const char *other :
             {"db", "empresa", "continuar", "reimprimir", "livros", "conferir", "xml"})
            if (parser.isSet(other))
                Refuse("efd", std::string("o livro vem do arquivo, numa base própria sem registro "
                                          "de livros impressos: sem --") +
                                  other);
    } else if (o.db.empty()) {
        Refuse("db", "é obrigatório");
    }
    if (parser.isSet("xml") && !o.conferir) Refuse("xml", "só com --conferir");
    if (o.conferir) {
        CheckConferirOptions(parser);
        return o;
    }
    if (o.livros) {
        if (!o.empresa) Refuse("livros", "informe --empresa CÓDIGO");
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
        throw UsageError{"informe --pdf ARQUIVO ou --printer NOME"};
    if (!o.pdf.empty() && !o.xlsx.empty() && SameFile(o.pdf, o.xlsx))
        Refuse("xlsx", "é o mesmo arquivo de --pdf: " + o.xlsx);
    if (o.encerrar && !o.termos) Refuse("encerrar", "só com --termos");
    if (o.termos && o.pdf.empty() && o.printer.empty())
        Refuse("termos", "os termos são folhas do livro: informe --pdf ARQUIVO ou --printer NOME");
    return o;
}

} // namespace vazod::saidas::batch
