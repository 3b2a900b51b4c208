#include "outputs_register/WindowFinalPrint.h"

#include <memory>

#include "core/Exceptions.h"
#include "data/RotinasBanco.h"
#include "db/TDatabase.h"
#include "dbe/StorageCheck.h"
#include "forms/CancellableWork.h"
#include "report/CountingDevice.h"
#include "report/HeldOutput.h"
#include "report/Report.h"
#include "report/ReportPrinter.h"
#include "ui/Dialogs.h"

namespace vazod::saidas {

namespace {

class WindowCaller : public FinalPrintCaller {
  public:
    WindowCaller(QWidget *window, const std::function<void(const NextSheet &)> &chosen)
        : window_(window), chosen_(chosen) {}

    void WaitForLedger(const std::function<void()> &wait) override {
        RunCancellableOnDatabase(window_, kDataBaseAlias,
                                 "Aguardando outra impressão desta empresa...", wait);
    }
    void Continuing(const NextSheet &next, bool) override {
        if (chosen_) chosen_(next);
    }
    bool PrintDespite(const LedgerObjections &objections) override {
        return ui::MessageDlg(objections.Question(), ui::TMsgDlgType::mtConfirmation,
                              {ui::TMsgDlgBtn::mbYes, ui::TMsgDlgBtn::mbNo}, 0) == ui::mrYes;
    }
    // The window says whether the ledger is kept under the book fields, and its question
    // already said that a copy is not recorded.
    void Notice(const std::string &) override {}

  private:
    QWidget *window_;
    const std::function<void(const NextSheet &)> &chosen_;
};

// The printer of the report's Print() and its dialog, counted: no page means the
// dialog was cancelled. The storage check starts with the print, on connections and
// threads of its own, and is waited for once the pages are made: a damaged file ends
// a query early, and the book would look whole.
class WindowOutput : public FinalOutput {
  public:
    explicit WindowOutput(QWidget *window)
        : window_(window), check_(*db::TDatabase::ForAlias(kDataBaseAlias).Connection()) {}

    bool Print(report::TppReport &report, TOutputsRegister::Outcome) override {
        report.AllowPrintToFile = true;
        report.DeviceType = report::TppDeviceType::Printer;
        report_ = &report;
        printer_ = report::TppReport::PrinterDeviceMaker()(report);
        held_ = dynamic_cast<report::THeldOutput *>(printer_.get());
        if (!held_) throw core::Exception("The printer device cannot hold its job");
        held_->HoldOutput(true);
        report::TppCountingDevice counted(*printer_, nullptr);
        report.PrintToDevice(counted);
        if (counted.Pages() == 0) return false;
        // Held, not final: the rows are committed only once the storage is known sound.
        RequireSoundStorage();
        return true;
    }
    // Pages chosen in the dialog are a partial copy of a book, not a print of the period.
    bool WholeBook() const override { return report::PrinterOf(*report_).fromPage() <= 0; }
    std::string Sha256() override { return held_->HeldSha256(); }
    void Publish() override { held_->Publish(); }
    void Discard() noexcept override {
        if (held_) held_->Discard();
    }

  private:
    void RequireSoundStorage() {
        if (!check_.Done())
            RunCancellable(
                window_, "Verificando a base de dados...", [this] { check_.Damage(); },
                [this] { check_.Stop(); });
        for (const std::string &damage : check_.Damage())
            throw core::Exception("A base de dados está danificada (" + damage +
                                  "): o livro não foi impresso.");
    }

    QWidget *window_;
    dbe::StorageCheck check_;
    report::TppReport *report_ = nullptr;
    std::unique_ptr<report::TppDevice> printer_;
    report::THeldOutput *held_ = nullptr;
};

} // namespace

TOutputsRegister::Outcome PrintFromWindow(QWidget *window, TOutputsRegister &book,
                                          const FinalPrintRequest &request,
                                          const std::function<void(const NextSheet &)> &chosen) {
    WindowCaller caller(window, chosen);
    WindowOutput output(window);
    TFinalPrint print(book, caller);
    return print.Run(request, output);
}

} // namespace vazod::saidas
