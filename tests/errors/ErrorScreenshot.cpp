// The error dialog and the inconsistency list as a user sees them, on a fresh fixture
// stand-in (run under xvfb-run -a):
//   errors_screenshot OUTDIR
//     error_dialog.png     the dialog after previewing the register with a bad CFOP line
//     error_screen.png     the whole screen at that moment (the dialog over the window)
//     inconsistencias.png  the inconsistency list after an online-accounting error
//     inconsistencias_imprimir.png  the system's print dialog B_Imprime opens
//     inconsistencias.pdf  its printed report (B_Imprime, the print dialog answered)
#include <filesystem>
#include <iostream>

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTest>

#include "ErrorTestSupport.h"
#include "RegisterWindowSupport.h"
#include "ScreenshotTool.h"
#include "core/Exceptions.h"
#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "i18n/LibraryTexts.h"
#include "report/PrinterDevice.h"
#include "ui/Application.h"
#include "ui/Dispatch.h"

using namespace vazod;
using namespace vazod::saidas;

namespace {

int Shoot(saidas::test::HostSession &session, const std::filesystem::path &out) {
    bool ok = true;
    i18n::ApplyLibraryLanguage(1); // Portuguese, as the host's session sets it
    saidas::test::SharedLookup lookup;
    TF_Erro dialog;
    ui::Application().OnException = [&](const std::exception &e) { dialog.Translate(nullptr, e); };

    auto window = saidas::test::MakeRegisterWindow();
    window->Show();
    if (!QTest::qWaitForWindowExposed(window.get())) return 1;
    saidas::test::FillValidRun(*window);
    window->MemoCfop->setPlainText("5102\n51O2\n6102");
    window->MemoCfop->setFocus();
    vazod::test::WhenModalShows(
        [&](QWidget *modal) {
            QTest::qWait(200);
            ok = vazod::test::SavePicture(modal->grab(), out / "error_dialog.png") && ok;
            ok = vazod::test::SavePicture(QGuiApplication::primaryScreen()->grabWindow(0),
                                          out / "error_screen.png") &&
                 ok;
            dialog.SpeedButton1->Click();
        },
        400);
    window->B_Visualiza->click();
    window->close();

    saidas::test::QueueInconsistency(session, {1, "05/03/2024", 1043, "NFe", "1001",
                                               "Conta contábil não informada para o CFOP 5102."});
    saidas::test::QueueInconsistency(
        session, {1, "05/03/2024", 1044, "CTe", "77", "Centro de custo 12 inativo."});
    saidas::test::QueueInconsistency(
        session, {7, "06/03/2024", 1051, "NFe", "1002",
                  "Histórico padrão ausente. " + saidas::test::NumberedWords(36)});
    auto &printDialog = report::TppPrinterDevice::PrintDialog();
    printDialog = [&](QPrinter &printer, bool allowPrintToFile) {
        // The system's dialog as Imprime opens it, grabbed, then answered with a file.
        QPrintDialog system(&printer);
        system.setOption(QAbstractPrintDialog::PrintToFile, allowPrintToFile);
        system.show();
        QTest::qWait(300);
        ok = vazod::test::SavePicture(system.grab(), out / "inconsistencias_imprimir.png") && ok;
        system.reject();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString((out / "inconsistencias.pdf").string()));
        return true;
    };
    vazod::test::WhenModalShows(
        [&](QWidget *modal) {
            QTest::qWait(200);
            ok = vazod::test::SavePicture(modal->grab(), out / "inconsistencias.png") && ok;
            dynamic_cast<TF_ProcessarContabilizacaoInconsistencia &>(*modal).B_Imprime->Click();
            std::cerr << "wrote " << (out / "inconsistencias.pdf").string() << "\n";
            modal->close();
        },
        400);
    ui::Dispatch([] {
        throw core::EDatabaseError("ORA-20100: Erro na contabilização online (CTB_ONLINE)");
    });
    ui::Application().OnException = nullptr;
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    return vazod::test::RunScreenshotTool(argc, argv, "errors_screenshot", Shoot);
}
