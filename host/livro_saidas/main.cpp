// vazod-livro-saidas: the outputs register without windows, for scripts.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <QGuiApplication>
#include <QPrinter>

#include "BatchOptions.h"
#include "CompanyChoice.h"
#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "core/Text.h"
#include "data/RotinasBanco.h"
#include "db/TDatabase.h"
#include "dbe/Engine.h"
#include "outputs_register/OutputsRegister.h"
#include "outputs_register/RegisterWorkbook.h"

namespace fs = std::filesystem;
using namespace vazod;
using namespace vazod::saidas;

namespace {

constexpr int kInvalid = 2, kFailed = 1;

struct Invalid {
    std::string message;
};

core::TDateTime ReadDate(const std::string &text, const char *option) {
    if (text.empty()) return 0; // the register's own check names the missing date
    core::TDateTime value = 0;
    if (!core::TryStrToDate(text, value)) throw Invalid{std::string(option) + ": Data Inválida: " + text};
    return value;
}

double ReadNumber(const std::string &text, const char *option) {
    if (core::Trim(text).empty()) return 0;
    int value = 0;
    if (!core::TryStrToInt(text, value)) throw Invalid{std::string(option) + ": número inválido: " + text};
    return value;
}

std::string Lines(const std::vector<std::string> &items) {
    std::string text;
    for (const auto &item : items) text += item + "\n";
    return text;
}

RegisterParameters Parameters(const batch::BatchOptions &o) {
    RegisterParameters p;
    p.dataInicial = ReadDate(o.inicio, "--inicio");
    p.dataFinal = ReadDate(o.fim, "--fim");
    p.numLivroText = o.livro;
    p.numLivro = ReadNumber(o.livro, "--livro");
    p.numFolhaText = o.folha;
    p.numFolha = ReadNumber(o.folha, "--folha");
    p.memoCfop = Lines(o.cfops);
    p.memoCategorias = Lines(o.categorias);
    p.uf = o.uf;
    p.chkUF = o.resumoUf;
    p.chkCFOP = o.resumoCfop;
    p.chkSubsTributaria = o.resumoSt;
    // Without --empresa: the connection's company, or the design default company 1
    // when the connection has none.
    int code = o.empresa ? *o.empresa : EmpresaAtual().AsInteger();
    if (code <= 0) code = 1;
    if (const auto company = batch::FindConsolidatedCompany(code)) {
        p.empresaEscolhida = true;
        p.codigoEmpresa = company->codigoEmpresa;
        p.empresasAgrupadas = company->empresasAgrupadas;
    } else {
        throw Invalid{"Empresa não cadastrada."};
    }
    return p;
}

int pagesMade = 0;

// Pages made so far, on one line of standard error.
void ShowProgress(int page) {
    pagesMade = page;
    static const bool tty = isatty(STDERR_FILENO) != 0;
    if (tty) std::fprintf(stderr, "\rpáginas: %d", page);
    else if (page == 1 || page % 100 == 0) std::fprintf(stderr, "páginas: %d\n", page);
}

void WritePdf(report::TppReport &report, const fs::path &target) {
    // Written beside the target and renamed only when complete: a failed run never
    // leaves a half-written book under the target's name.
    const fs::path partial = target.string() + ".part";
    report.DeviceType = "PDFFile";
    report.TextFileName = partial.string();
    try {
        report.Print();
        fs::rename(partial, target);
    } catch (...) {
        std::error_code ec;
        fs::remove(partial, ec);
        throw;
    }
}

void PrintOn(report::TppReport &report, const std::string &printerName) {
    report.DeviceType = "Printer";
    report.ShowPrintDialog = false;
    report.Printer().setPrinterName(QString::fromStdString(printerName));
    if (!report.Printer().isValid()) throw core::Exception("impressora não encontrada: " + printerName);
    report.Print();
}

int Run(const batch::BatchOptions &o) {
    vazod_dbe_conn *connection = dbe::Engine::Instance().Connect(o.db);
    struct Disconnect {
        vazod_dbe_conn *c;
        ~Disconnect() { dbe::Engine::Instance().Disconnect(c); }
    } disconnect{connection};

    db::TDatabase database;
    database.SetDatabaseName("Data_Base");
    database.AdoptHandle(connection);

    TOutputsRegister book;
    book.SaveDesignSql();
    const RegisterParameters p = Parameters(o);
    const auto outcome = book.Prepare(p);
    book.OnPage = ShowProgress;
    report::TppReport &report = book.ReportFor(outcome);
    if (outcome == TOutputsRegister::Outcome::NoMovement)
        std::fprintf(stderr, "sem movimentação no período: página de livro sem movimento\n");
    if (!o.pdf.empty()) WritePdf(report, o.pdf);
    else if (!o.printer.empty()) PrintOn(report, o.printer);
    if (!o.xlsx.empty()) WriteRegisterWorkbook(book, outcome, o.xlsx);
    std::fprintf(stderr, "%spáginas: %d\n", isatty(STDERR_FILENO) ? "\r" : "", pagesMade);
    database.Close();
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    batch::BatchOptions options;
    try {
        options = batch::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const batch::UsageError &e) {
        std::fprintf(stderr, "vazod-livro-saidas: %s\n(--help mostra as opções)\n", e.message.c_str());
        return kInvalid;
    }
    if (options.help) {
        std::fputs(batch::UsageText(), stdout);
        return 0;
    }
    // Without a display the pages are still laid out and written.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    core::InitLibrarySettings();
    core::LibrarySettings().ShortDateFormat = "dd/mm/yyyy";

    try {
        return Run(options);
    } catch (const Invalid &e) {
        std::fprintf(stderr, "%s\n", e.message.c_str());
        return kInvalid;
    } catch (const ERegisterValidation &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return kInvalid;
    } catch (const core::EConvertError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return kInvalid;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vazod-livro-saidas: %s\n", e.what());
        return kFailed;
    }
}
