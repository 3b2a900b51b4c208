// vazod-livro-saidas: the outputs register without windows, for scripts.
//
// Exit status by phase: 2 when the parameters are refused (by the options, by the
// database's lists, by the register's own checks, by the ledger of printed books: a
// period printed before or leaving a gap, without --reimprimir), 1 when anything fails
// after that (a book printed but not recorded in the ledger included),
// whatever the failure; 128 + the signal when stopped by SIGINT, SIGTERM or SIGHUP.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <QGuiApplication>

#include "BatchOptions.h"
#include "CupsPrinter.h"
#include "LedgerListing.h"
#include "StandardError.h"
#include "StopSignals.h"
#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "data/RotinasBanco.h"
#include "data/SessionStart.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "dbe/Engine.h"
#include "dbe/StorageCheck.h"
#include "dbe/sqlite/SqliteDriver.h"
#include "errors/TraducaoErro.h"
#include "outputs_register/BookLedger.h"
#include "outputs_register/OutputsRegister.h"
#include "outputs_register/RegisterLookups.h"
#include "outputs_register/RegisterSql.h"
#include "outputs_register/RegisterWorkbook.h"
#include "report/CountingDevice.h"
#include "report/GatedDevice.h"
#include "report_pdf/PdfFileDevice.h"

namespace fs = std::filesystem;
using namespace vazod;
using namespace vazod::saidas;

namespace {

constexpr int kInvalid = 2, kFailed = 1;

// Parameters refused after a look at the database.
struct Invalid {
    std::string message;
};

// A failure while printing, in the words the database gives it (then the raw text).
struct Failed {
    std::string message;
};

ConsolidatedCompany ChooseCompany(int code) {
    db::TQuery list;
    list.DatabaseName = kDataBaseAlias;
    for (const auto &line : SqlQryEmpresa())
        list.SQL.Add(line);
    list.Open();
    if (!LocateConsolidatedCompany(list, code)) throw Invalid{"Empresa não cadastrada."};
    return {list.FieldByName("codigo_empresa").AsString(),
            list.FieldByName("empresas_agrupadas").AsString()};
}

RegisterParameters Parameters(const batch::BatchOptions &o, int company) {
    RegisterParameters p;
    p.dataInicial = o.inicio;
    p.dataFinal = o.fim;
    p.numLivroText = o.livroText;
    p.numLivro = o.livro;
    p.numFolhaText = o.folhaText;
    p.numFolha = o.folha;
    p.empresa = ChooseCompany(company);
    p.cfops = o.cfops;
    p.categorias = o.categorias;
    p.uf = o.uf;
    if (!p.uf.empty() && !StateName(p.uf))
        throw Invalid{"--uf " + p.uf + ": UF inválida ou não cadastrada."};
    p.chkUF = o.resumoUf;
    p.chkCFOP = o.resumoCfop;
    p.chkSubsTributaria = o.resumoSt;
    p.imprimirTermos = o.termos;
    p.encerrarLivro = o.encerrar;
    return p;
}

// A damaged file would end the queries early and print part of the book as if it were
// all of it: nothing is committed before the check running beside the queries says
// the storage is sound.
void RequireSoundStorage(dbe::StorageCheck &check) {
    for (const std::string &damage : check.Damage())
        throw Failed{"a base de dados está danificada: " + damage};
}

// The book into `target`, written beside it and renamed only when complete.
TOutputsRegister::Outcome WritePdf(TOutputsRegister &book, const RegisterParameters &p,
                                   const std::string &target, dbe::StorageCheck &check) {
    report::TppPdfFileDevice pdf(target);
    report::TppGatedDevice checked(pdf, [&] { RequireSoundStorage(check); });
    report::TppCountingDevice counted(checked, batch::ShowProgress);
    book.RunQueries = [](const std::function<void()> &queries) {
        batch::ShowQuerying();
        queries();
    };
    const auto outcome = book.Print(p, [&](report::TppReport &r) { r.PrintToDevice(counted); });
    if (outcome == TOutputsRegister::Outcome::NoMovement)
        batch::Say("sem movimentação no período: página de livro sem movimento");
    batch::EndProgress(counted.Pages());
    return outcome;
}

// A folder of our own for the PDF a printer gets, removed afterwards.
struct PrintFolder {
    fs::path path;
    PrintFolder() {
        std::string pattern = (fs::temp_directory_path() / "vazod-livro-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw core::Exception("cannot create a temporary folder");
        path = pattern;
    }
    ~PrintFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void Print(const batch::BatchOptions &o, dbe::StorageCheck &check);

int Run(const batch::BatchOptions &o) {
    if (!o.printer.empty() && !batch::PrinterExists(o.printer))
        throw Invalid{"--printer: impressora desconhecida: " + o.printer};

    dbe::Handle *connection = dbe::Engine::Instance().Connect(o.db);
    struct Disconnect {
        dbe::Handle *c;
        ~Disconnect() { dbe::Engine::Instance().Disconnect(c); }
    } disconnect{connection};
    db::TDatabase database;
    database.SetDatabaseName(kDataBaseAlias);
    database.AdoptHandle(connection);

    // Checked beside the queries, on connections of its own.
    dbe::StorageCheck check(*connection->connection);

    try {
        Print(o, check);
    } catch (const Invalid &) {
        throw;
    } catch (const ERegisterValidation &) {
        throw;
    } catch (const std::exception &e) {
        // A query that read a damaged page fails in SQLite's words; the check says which file.
        RequireSoundStorage(check);
        throw Failed{BatchFailureText(&database, e)};
    }
    database.Close();
    return 0;
}

// --livros: the company's printed books as a table on standard output.
void ListBooks(int company) {
    const auto entries = TBookLedger().Entries(ChooseCompany(company).codigoEmpresa);
    if (!entries) throw Failed{kLedgerUnavailable};
    std::fputs(batch::LedgerListing(*entries).c_str(), stdout);
}

// --continuar: the book and first page that continue the company's last printed book.
void ContinueLastBook(TBookLedger &ledger, RegisterParameters &p) {
    if (!ledger.Entries(p.empresa->codigoEmpresa))
        throw Invalid{std::string("--continuar: ") + kLedgerUnavailable};
    const auto next = ledger.Next(p.empresa->codigoEmpresa);
    if (!next)
        throw Invalid{"--continuar: nenhum livro impresso para a empresa; informe --livro e "
                      "--folha."};
    p.numLivro = next->livro;
    p.numLivroText = std::to_string(next->livro);
    p.numFolha = next->folha;
    p.numFolhaText = std::to_string(next->folha);
    batch::Say("continuando do registro de livros impressos: livro " + p.numLivroText + ", folha " +
               p.numFolhaText);
}

// A period printed before, or one that leaves unprinted days, stops the print unless
// --reimprimir is given. False when the database keeps no ledger.
bool CheckAgainstLedger(TBookLedger &ledger, const RegisterParameters &p, bool reimprimir) {
    const auto entries = ledger.Entries(p.empresa->codigoEmpresa);
    if (!entries) {
        batch::Say(std::string(kLedgerUnavailable) + " A impressão não será registrada.");
        return false;
    }
    const auto conflict = CheckPeriod(*entries, p.dataInicial, p.dataFinal);
    if (!conflict) return true;
    if (!reimprimir)
        throw Invalid{conflict->Statement() + " Use --reimprimir para imprimir assim mesmo."};
    batch::Say(conflict->Statement() + " Impresso assim mesmo (--reimprimir).");
    return true;
}

// After the output is complete: one ledger row per book the run printed into.
void RecordInLedger(TBookLedger &ledger, const TOutputsRegister &book, const RegisterParameters &p,
                    const std::string &pdf) {
    try {
        ledger.Record(*p.empresa, p.dataInicial, p.dataFinal, book.BooksPrinted(),
                      pdf.empty() ? "" : FileSha256(pdf));
    } catch (const std::exception &e) {
        throw Failed{"o livro foi impresso, mas não foi registrado no registro de livros "
                     "impressos: " +
                     std::string(e.what())};
    }
}

// Prints the book on the session of the alias "Data_Base".
void Print(const batch::BatchOptions &o, dbe::StorageCheck &check) {
    // The session starts as the library's own does: NLS parameters and the company
    // (without --empresa, the design default company 1).
    const int company = o.empresa.value_or(1);
    StartSession(company);
    if (o.livros) return ListBooks(company);
    RegisterParameters p = Parameters(o, company);

    TBookLedger ledger;
    const bool printing = !o.pdf.empty() || !o.printer.empty();
    bool recording = false;
    if (o.continuar) ContinueLastBook(ledger, p);
    if (printing) {
        ValidateRegisterParameters(p); // the ledger is asked about a valid period only
        recording = CheckAgainstLedger(ledger, p, o.reimprimir);
    }

    TOutputsRegister book;
    book.SaveDesignSql();
    TOutputsRegister::Outcome outcome;
    if (!o.pdf.empty()) {
        outcome = WritePdf(book, p, o.pdf, check);
        if (recording) RecordInLedger(ledger, book, p, o.pdf);
    } else if (!o.printer.empty()) {
        PrintFolder folder;
        const fs::path pdf = folder.path / "livro-saidas.pdf";
        outcome = WritePdf(book, p, pdf.string(), check);
        batch::PrintPdf(o.printer, pdf.string(), "Registro de Saídas");
        // The PDF made for the printer is not kept: no hash.
        if (recording) RecordInLedger(ledger, book, p, "");
    } else {
        outcome = book.Print(p, [](report::TppReport &) {}); // the workbook alone
    }
    if (!o.xlsx.empty()) {
        RequireSoundStorage(check);
        WriteRegisterWorkbook(book, outcome, o.xlsx);
    }
}

// Qt says on every run without XDG_RUNTIME_DIR (as root: cron, CI) that it falls
// back to a folder of its own. The command keeps nothing there, and its standard
// error carries the book's progress and errors, so that one line is dropped.
QtMessageHandler qtMessages = nullptr;
void WithoutRuntimeFolderNotice(QtMsgType type, const QMessageLogContext &context,
                                const QString &message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    qtMessages(type, context, message);
}

} // namespace

int main(int argc, char **argv) {
    batch::BatchOptions options;
    try {
        options = batch::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const batch::UsageError &e) {
        batch::Say("vazod-livro-saidas: " + e.message + "\n(--help mostra as opções)");
        return kInvalid;
    }
    if (options.help) {
        std::fputs(batch::UsageText().c_str(), stdout);
        return 0;
    }
    batch::InstallStopSignals();
    // The book is laid out and written the same with or without a display, so the
    // command never opens one: a DISPLAY that is empty or names no reachable server
    // would make Qt abort. QT_QPA_PLATFORM still chooses, when it is set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbe::sqlite::SkipMemoryStatistics();
    qtMessages = qInstallMessageHandler(WithoutRuntimeFolderNotice);
    QGuiApplication app(argc, argv);
    core::InitLibrarySettings();
    core::LibrarySettings().ShortDateFormat = "dd/mm/yyyy";

    try {
        return Run(options);
    } catch (const Invalid &e) {
        batch::Say(e.message);
        return kInvalid;
    } catch (const ERegisterValidation &e) {
        batch::Say(e.what());
        return kInvalid;
    } catch (const Failed &e) {
        batch::Say("vazod-livro-saidas: " + e.message);
        return kFailed;
    } catch (const std::exception &e) {
        batch::Say(std::string("vazod-livro-saidas: ") + e.what());
        return kFailed;
    } catch (...) {
        batch::Say("vazod-livro-saidas: falha desconhecida");
        return kFailed;
    }
}
