// vazod-livro-saidas: the outputs register without windows, for scripts.
//
// Exit status by phase: 2 when the parameters are refused (by the options, by the
// database's lists, by the register's own checks, by the ledger of printed books: a
// period printed before, one leaving a gap or sheets printed before, without
// --reimprimir), 1 when anything fails after that, whatever the failure (a ledger that
// cannot be written is found before the first page); 128 + the signal when stopped by
// SIGINT, SIGTERM or SIGHUP.

#include <unistd.h>

#include <cstdlib>

#include <QGuiApplication>

#include "BatchCompany.h"
#include "BatchConferencia.h"
#include "BatchDatabase.h"
#include "BatchErrors.h"
#include "BatchOptions.h"
#include "BatchPrint.h"
#include "CupsPrinter.h"
#include "EfdBook.h"
#include "LedgerListing.h"
#include "StandardError.h"
#include "StopSignals.h"
#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "data/RotinasBanco.h"
#include "data/SessionStart.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "dbe/sqlite/SqliteDriver.h"
#include "errors/TraducaoErro.h"
#include "outputs_register/BookLedger.h"
#include "outputs_register/LedgerRules.h"
#include "outputs_register/OutputsRegister.h"
#include "outputs_register/RegisterLookups.h"
#include "outputs_register/RegisterSql.h"
#include "outputs_register/RegisterWorkbook.h"
#include "version/VersionText.h"

using namespace vazod;
using namespace vazod::saidas;

namespace {

constexpr int kInvalid = 2, kFailed = 1;

using batch::Failed;
using batch::Invalid;

using batch::ChooseCompany;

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

void Print(const batch::BatchOptions &o, dbe::StorageCheck &check);

int Run(const batch::BatchOptions &o) {
    if (!o.printer.empty() && !batch::PrinterExists(o.printer))
        throw Invalid{"--printer: impressora desconhecida: " + o.printer};

    batch::BatchDatabase opened(o.db);
    db::TDatabase &database = opened.Database();

    try {
        Print(o, opened.StorageCheck());
    } catch (const Invalid &) {
        throw;
    } catch (const ERegisterValidation &) {
        throw;
    } catch (const core::EAbort &) {
        throw;
    } catch (const ELedgerRefused &e) {
        throw Failed{e.what()}; // already in the user's words
    } catch (const std::exception &e) {
        // A query that read a damaged page fails in SQLite's words; the check names the file.
        batch::RequireSoundStorage(opened.StorageCheck());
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

// The session starts as the library's own does: NLS parameters and the company. A
// company the database does not know is a parameter refused, in its own words.
void StartBatchSession(int company) {
    try {
        StartSession(company);
    } catch (const core::EDatabaseError &e) {
        if (std::string(e.what()).rfind("ORA-20001", 0) != 0) throw;
        throw Invalid{TranslateError(e.what()).userText};
    }
}

// Prints the book on the session of the alias "Data_Base".
void Print(const batch::BatchOptions &o, dbe::StorageCheck &check) {
    // Without --empresa, the design default company 1.
    const int company = o.empresa.value_or(1);
    StartBatchSession(company);
    if (o.livros) return ListBooks(company);
    const RegisterParameters p = Parameters(o, company);
    if (!o.pdf.empty() || !o.printer.empty()) return batch::PrintFinal(o, p, check);
    // The workbook alone: not a print of the book, so nothing is recorded.
    TOutputsRegister book;
    book.SaveDesignSql();
    const TOutputsRegister::Outcome outcome = book.Print(p, [](report::TppReport &) {});
    batch::RequireSoundStorage(check);
    WriteRegisterWorkbook(book, outcome, o.xlsx);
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
    if (options.version) {
        std::fputs(version::VersionText("vazod-livro-saidas").c_str(), stdout);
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
    if (options.conferir) return batch::RunConferencia(options);

    try {
        const batch::EfdBook efd(options); // --efd FILE: its own stand-in, until the end
        return Run(options);
    } catch (const batch::EfdBookRefused &e) {
        batch::Say(e.message);
        return kInvalid;
    } catch (const Invalid &e) {
        batch::Say(e.message);
        return kInvalid;
    } catch (const ERegisterValidation &e) {
        batch::Say(e.what());
        return kInvalid;
    } catch (const core::EAbort &) {
        return kInvalid;
    } catch (const Failed &e) {
        batch::Say("vazod-livro-saidas: " + e.message);
        return kFailed;
    } catch (const std::exception &e) {
        batch::Say("vazod-livro-saidas: " + BatchFailureText(nullptr, e));
        return kFailed;
    } catch (...) {
        batch::Say("vazod-livro-saidas: falha desconhecida");
        return kFailed;
    }
}
