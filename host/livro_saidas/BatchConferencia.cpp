#include "BatchConferencia.h"

#include <cstdio>

#include "BatchCompany.h"
#include "BatchDatabase.h"
#include "BatchErrors.h"
#include "StandardError.h"
#include "conferencia/Conferencia.h"
#include "conferencia/ConferenciaReport.h"
#include "conferencia/FindingsTsv.h"
#include "conferencia/FindingsWorkbook.h"
#include "data/RotinasBanco.h"
#include "data/SessionStart.h"
#include "db/TDatabase.h"
#include "errors/TraducaoErro.h"

namespace vazod::saidas::batch {

namespace {

constexpr int kNothingFound = 0, kFound = 3, kFailed = 1, kInvalid = 2;

conferencia::ConferenciaParameters Parameters(const BatchOptions &o, int company) {
    const ConsolidatedCompany chosen = ChooseCompany(company);
    conferencia::ConferenciaParameters p;
    p.codigoEmpresa = chosen.codigoEmpresa;
    p.empresasAgrupadas = chosen.empresasAgrupadas;
    p.inicio = o.inicio;
    p.fim = o.fim;
    p.pastaXml = o.xml;
    p.arquivoEfd = o.efd;
    return p;
}

void WriteTsv(const conferencia::ConferenciaResult &r) {
    const bool efd = r.summary.efdGiven;
    std::string out = conferencia::TsvHeader(efd);
    for (const conferencia::Finding &f : r.findings)
        out += conferencia::TsvLine(f, efd);
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
        throw core::Exception("não foi possível escrever na saída padrão");
}

int Check(const BatchOptions &o, db::TDatabase &database) {
    const int company = o.empresa.value_or(1);
    conferencia::ConferenciaParameters p;
    try {
        StartSession(company);
        p = Parameters(o, company);
    } catch (const Invalid &) {
        throw;
    } catch (const std::exception &e) {
        const std::string text = BatchFailureText(&database, e);
        // The session's company that does not exist is a refused parameter.
        if (std::string(e.what()).find("ORA-20001") != std::string::npos) throw Invalid{text};
        throw core::Exception(text);
    }
    conferencia::ConferenciaProgress progress;
    progress.xmlRead = [](std::size_t done, std::size_t total) {
        ShowCount("arquivos XML lidos", done, total, 1000);
    };
    progress.efdRead = [](std::size_t documents, bool finished) {
        ShowCount("documentos do arquivo EFD lidos", documents, finished ? documents : 0, 1000);
    };
    ShowQuerying();
    const conferencia::ConferenciaResult r = conferencia::RunConferencia(p, progress);
    Say("conferência: " + std::to_string(r.summary.bookDocuments) + " documentos no livro, " +
        std::to_string(r.summary.Findings()) + " ocorrências");
    if (!o.pdf.empty()) {
        int made = 0;
        conferencia::WriteConferenciaPdf(r, o.pdf, [&made](int pages) {
            ShowProgress(pages);
            made = pages;
        });
        EndProgress(made);
    }
    if (!o.xlsx.empty()) conferencia::WriteFindingsWorkbook(r, o.xlsx);
    if (o.pdf.empty() && o.xlsx.empty()) WriteTsv(r);
    return r.findings.empty() ? kNothingFound : kFound;
}

} // namespace

int RunConferencia(const BatchOptions &o) {
    try {
        BatchDatabase opened(o.db);
        // The conferência reads what it compares only once the storage is known sound.
        RequireSoundStorage(opened.StorageCheck());
        const int status = Check(o, opened.Database());
        opened.Database().Close();
        return status;
    } catch (const Invalid &e) {
        Say(e.message);
        return kInvalid;
    } catch (const Failed &e) {
        Say("vazod-livro-saidas: " + e.message);
        return kFailed;
    } catch (const conferencia::EConferenciaParameters &e) {
        Say(e.what());
        return kInvalid;
    } catch (const std::exception &e) {
        Say(std::string("vazod-livro-saidas: ") + e.what());
        return kFailed;
    }
}

} // namespace vazod::saidas::batch
