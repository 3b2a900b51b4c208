#include "BatchPrint.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "BatchDatabase.h"
#include "BatchErrors.h"
#include "CupsPrinter.h"
#include "FaultPoints.h"
#include "StandardError.h"
#include "core/Exceptions.h"
#include "file/TargetLock.h"
#include "outputs_register/FinalPrint.h"
#include "outputs_register/RegisterWorkbook.h"
#include "report/CountingDevice.h"
#include "report_pdf/PdfFileDevice.h"

namespace vazod::saidas::batch {

namespace fs = std::filesystem;

namespace {

// A folder of our own for the PDF a printer gets, removed afterwards.
struct PrintFolder {
    fs::path path;
    PrintFolder() {
        std::string pattern = (fs::temp_directory_path() / "vazod-livro-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw core::Exception("não foi possível criar uma pasta temporária");
        path = pattern;
    }
    ~PrintFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The options as the answers a final print asks for.
class BatchCaller : public FinalPrintCaller {
  public:
    explicit BatchCaller(const BatchOptions &o) : o_(o) {}

    void WaitForLedger(const std::function<void()> &wait) override {
        Say("aguardando outra impressão desta empresa, que está usando o registro de livros "
            "impressos...");
        wait();
    }
    void Continuing(const NextSheet &next, bool firstBook) override {
        if (firstBook)
            throw Invalid{"--continuar: nenhum livro impresso para a empresa; informe --livro e "
                          "--folha (o primeiro livro começaria na folha " +
                          std::to_string(next.folha) + ")."};
        Say("continuando do registro de livros impressos: livro " + std::to_string(next.livro) +
            ", folha " + std::to_string(next.folha));
    }
    bool PrintDespite(const LedgerObjections &objections) override {
        const std::string statement = objections.Statement();
        if (!o_.reimprimir)
            throw Invalid{statement + (objections.Recorded()
                                           ? " Use --reimprimir para imprimir assim mesmo."
                                           : " Use --reimprimir para imprimir uma cópia, que "
                                             "não será registrada.")};
        Say(statement + " Impresso assim mesmo (--reimprimir).");
        return true;
    }
    void Notice(const std::string &text) override {
        // The book of an EFD file has said already that its own stand-in keeps no ledger.
        if (!o_.efd.empty() && text.rfind(kLedgerUnavailable, 0) == 0) return;
        Say(text);
    }

  private:
    const BatchOptions &o_;
};

// The PDF (of the file asked for, or of the printer's job), held until the rows are
// committed, and the workbook beside it.
class BatchOutput : public FinalOutput {
  public:
    BatchOutput(const BatchOptions &o, TOutputsRegister &book, dbe::StorageCheck &check)
        : o_(o), book_(book), check_(check) {
        // One writer per target, checked before anything is read or printed.
        for (const std::string *target : {&o.pdf, &o.xlsx}) {
            if (target->empty()) continue;
            file::AtomicFile::CheckTarget(*target);
            locks_.push_back(std::make_unique<file::TargetLock>(*target));
        }
    }

    bool Print(report::TppReport &report, TOutputsRegister::Outcome outcome) override {
        if (o_.pdf.empty()) folder_.emplace();
        pdfPath_ = o_.pdf.empty() ? (folder_->path / "livro-saidas.pdf").string() : o_.pdf;
        pdf_ = std::make_unique<report::TppPdfFileDevice>(pdfPath_);
        pdf_->HoldOutput(true);
        report::TppCountingDevice counted(*pdf_, [](int pages) {
            ShowProgress(pages);
            if (pages == 1) AtFaultPoint("first-page");
            if (pages == 2) AtFaultPoint("mid-file");
        });
        report.PrintToDevice(counted);
        if (outcome == TOutputsRegister::Outcome::NoMovement)
            Say("sem movimentação no período: página de livro sem movimento");
        EndProgress(counted.Pages());
        if (!o_.xlsx.empty()) workbook_ = MakeRegisterWorkbook(book_, outcome, o_.xlsx);
        // Held, not final: the rows are committed only once the check beside the queries
        // has found the storage sound.
        RequireSoundStorage(check_);
        AtFaultPoint("sealed");
        return true;
    }
    // The PDF made for a printer is not kept: no hash.
    std::string Sha256() override { return o_.pdf.empty() ? "" : pdf_->Sha256(); }
    void Publish() override {
        // The workbook first: when it cannot be made final, the book is not either.
        if (workbook_) workbook_->Publish();
        pdf_->Publish();
        if (o_.pdf.empty()) PrintPdf(o_.printer, pdfPath_, "Registro de Saídas");
    }
    void Discard() noexcept override {
        if (pdf_) pdf_->Discard();
        workbook_.reset();
    }

  private:
    const BatchOptions &o_;
    TOutputsRegister &book_;
    dbe::StorageCheck &check_;
    std::vector<std::unique_ptr<file::TargetLock>> locks_;
    std::optional<PrintFolder> folder_;
    std::string pdfPath_;
    std::unique_ptr<report::TppPdfFileDevice> pdf_;
    std::unique_ptr<xlsx::XlsxFileWriter> workbook_;
};

} // namespace

void PrintFinal(const BatchOptions &o, const RegisterParameters &p, dbe::StorageCheck &check) {
    TOutputsRegister book;
    book.SaveDesignSql();
    book.RunQueries = [](const std::function<void()> &queries) {
        ShowQuerying();
        queries();
    };
    BatchCaller caller(o);
    BatchOutput output(o, book, check);
    TFinalPrint print(book, caller);
    print.AtStep = [](const char *step) { AtFaultPoint(step); };
    print.Run({p, o.continuar ? SheetChoice::Continue : SheetChoice::Given}, output);
}

} // namespace vazod::saidas::batch
