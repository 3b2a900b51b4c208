// Opens the register's window on the fixture stand-in, runs "Conferir" for November
// 2011 against the shared NF-e samples (none of them the fixture company's, so its
// invoices are "sem XML"), and from the preview window prints to a file and saves as
// PDF, as a user would; then loads a shared EFD file (February 2012 of the paint
// distributor) into the stand-in, edits a copy of it in a temporary folder (a C190's
// ICMS a cent more, a C100 removed, one cancelled) and runs "Conferir" of that
// company's February against the copy (run under xvfb-run -a):
//   conferencia_screenshot OUTDIR
//     parameters.png      the window with the folder filled in
//     preview.png         the report in the preview window
//     print-dialog.png    the print dialog the preview's "Imprime" opens (then cancelled)
//     impresso.pdf        the report printed to a file from the preview
//     parameters-efd.png  the window with the EFD file filled in
//     preview-efd.png     the report's first page: the summary with the file's figures
//     preview-efd-fim.png its last page: the EFD's findings
#include <filesystem>
#include <iostream>

#include <QApplication>
#include <QDialog>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>

#include "EfdEdits.h"
#include "RegisterWindowSupport.h"
#include "ScreenshotTool.h"
#include "SharedData.h"
#include "TempDir.h"
#include "core/DateTime.h"
#include "data/RotinasBanco.h"
#include "db/TDatabase.h"
#include "forms/U_Preview.h"
#include "importer/EfdImport.h"
#include "lookups/SharedLookups.h"
#include "report/PrinterDevice.h"
#include "ui/Application.h"

using namespace vazod;
using namespace vazod::saidas;

namespace {

// Runs `action` on the first modal window of type T, polling until one shows.
template <typename T> void WhenShows(std::function<void(T *)> action) {
    auto *timer = new QTimer;
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto *w = dynamic_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(w);
        }
    });
    timer->start();
}

const char *kFebruary = "chapzin__parse-efd-fiscal__41334079000255-069045038-20120201-20120229-0-"
                        "64A6F66C27A6413159EF1DC72CB6A8034A5D2922-SPED-EFD.txt";

// The company of an EFD file loaded into the session's stand-in, and the copy of the
// file with three edits.
bool ShootEfd(const std::filesystem::path &out) {
    const auto data = vazod::test::SharedDataDir("efd");
    if (!data) {
        std::cerr << vazod::test::kNoSharedData << "\n";
        return true;
    }
    const hostdb::EfdImportResult loaded =
        hostdb::ImportEfdFile(*db::TDatabase::ForAlias(kDataBaseAlias).Connection(),
                              (*data / kFebruary).string(), hostdb::WhenLoadedBefore::Refuse);
    vazod::test::TempDir dir;
    const std::filesystem::path copy = dir.path() / "fevereiro-2012.txt";
    fiscal::efd::test::EfdEdit edit(*data / kFebruary);
    const std::vector<std::string> taxed = edit.TaxedOutputs();
    edit.AddToIcms(taxed.at(0), 1);
    edit.Remove(taxed.at(1));
    edit.Cancel(taxed.at(2));
    edit.Write(copy);

    bool ok = true;
    auto window = saidas::test::MakeRegisterWindow();
    window->Show();
    if (!QTest::qWaitForWindowExposed(window.get())) return false;
    TF_Relatorio_Saida_icms_ipi &w = *window;
    w.Lkcb_Empresa->SetKeyValue(core::Variant::FromInteger(loaded.load.empresa));
    w.dtedtInicial->SetDate(core::EncodeDate(2012, 2, 1));
    w.dtedtFinal->SetDate(core::EncodeDate(2012, 2, 29));
    w.Conferencia->edtArquivoEfd->setText(QString::fromStdString(copy.string()));
    QApplication::processEvents();
    ok = vazod::test::SavePicture(w.grab(), out / "parameters-efd.png") && ok;
    WhenShows<TF_Preview>([&](TF_Preview *preview) {
        if (!QTest::qWaitFor([preview] { return preview->Executed; }, 10000))
            std::cerr << "the preview made no pages\n";
        QTest::qWait(300);
        ok = vazod::test::SavePicture(preview->grab(), out / "preview-efd.png") && ok;
        preview->SpeedButton6->Click();
        QTest::qWait(300);
        ok = vazod::test::SavePicture(preview->grab(), out / "preview-efd-fim.png") && ok;
        preview->B_Sair->Click();
    });
    w.Conferencia->B_Conferir->Click();
    w.close();
    return ok;
}

int Shoot(saidas::test::HostSession &, const std::filesystem::path &out) {
    ui::Application().OnException = [](const std::exception &e) {
        std::cerr << "error: " << e.what() << "\n";
    };
    bool ok = true;
    saidas::test::SharedLookup lookup;
    auto window = saidas::test::MakeRegisterWindow();
    window->Show();
    if (!QTest::qWaitForWindowExposed(window.get())) return 1;
    TF_Relatorio_Saida_icms_ipi &w = *window;
    w.dtedtInicial->SetDate(core::EncodeDate(2011, 11, 1));
    w.dtedtFinal->SetDate(core::EncodeDate(2011, 11, 30));
    w.Conferencia->edtPastaXml->setText(
        QString::fromStdString(vazod::test::SharedDataDir("nfe").value_or("").string()));
    QApplication::processEvents();
    ok = vazod::test::SavePicture(w.grab(), out / "parameters.png") && ok;

    const std::filesystem::path pdf = out / "impresso.pdf";
    WhenShows<TF_Preview>([&](TF_Preview *preview) {
        if (!QTest::qWaitFor([preview] { return preview->Executed; }, 10000))
            std::cerr << "the preview made no pages\n";
        QTest::qWait(300);
        ok = vazod::test::SavePicture(preview->grab(), out / "preview.png") && ok;
        // The system's print dialog, as "Imprime" opens it: grabbed, then cancelled.
        WhenShows<QPrintDialog>([&](QPrintDialog *dialog) {
            QTest::qWait(300);
            ok = vazod::test::SavePicture(dialog->grab(), out / "print-dialog.png") && ok;
            dialog->reject();
        });
        preview->B_Imprime->Click();
        // Printed again, to a PDF file as the dialog's "Print to file" would.
        auto &printDialog = report::TppPrinterDevice::PrintDialog();
        const auto systemDialog = printDialog;
        printDialog = [&pdf](QPrinter &printer, bool allowPrintToFile) {
            if (!allowPrintToFile) std::cerr << "the report does not allow printing to a file\n";
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf.string()));
            return true;
        };
        preview->B_Imprime->Click();
        printDialog = systemDialog;
        std::cerr << (std::filesystem::exists(pdf) ? "wrote " : "did not write ") << pdf.string()
                  << "\n";
        ok = std::filesystem::exists(pdf) && ok;
        preview->B_Sair->Click();
    });
    w.Conferencia->B_Conferir->Click();
    w.close();
    ok = ShootEfd(out) && ok;
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    return vazod::test::RunScreenshotTool(argc, argv, "conferencia_screenshot", Shoot);
}
