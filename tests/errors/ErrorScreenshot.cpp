// The error dialog and the inconsistency list as a user sees them, on a fresh fixture
// stand-in (run under xvfb-run -a):
//   errors_screenshot OUTDIR
//     error_dialog.png     the dialog after previewing the register with a bad CFOP line
//     error_screen.png     the whole screen at that moment (the dialog over the window)
//     inconsistencias.png  the inconsistency list after an online-accounting error
//     inconsistencias.pdf  its printed report (B_Imprime, the print dialog answered)
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

#include <QApplication>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "ErrorTestSupport.h"
#include "RegisterWindowSupport.h"
#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "generator/StandIn.h"
#include "report/PrinterDevice.h"
#include "ui/Application.h"
#include "ui/Dispatch.h"

using namespace vazod;
using namespace vazod::saidas;

namespace {

bool Save(const QPixmap &picture, const std::filesystem::path &file) {
    const bool saved = picture.save(QString::fromStdString(file.string()));
    std::cerr << (saved ? "wrote " : "could not write ") << file.string() << "\n";
    return saved;
}

// Runs `action` on the modal window that the next call opens, once it shows.
void WhenModalShows(std::function<void(QWidget *)> action) {
    QTimer::singleShot(400, [action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            std::cerr << "no modal window showed\n";
            return;
        }
        action(modal);
    });
}

int Shoot(test::HostSession &session, const std::filesystem::path &out) {
    bool ok = true;
    test::SharedLookup lookup;
    TF_Erro dialog;
    ui::Application().OnException = [&](const std::exception &e) { dialog.Translate(nullptr, e); };

    auto window = test::MakeRegisterWindow();
    window->Show();
    if (!QTest::qWaitForWindowExposed(window.get())) return 1;
    test::FillValidRun(*window);
    window->MemoCfop->setPlainText("5102\n51O2\n6102");
    window->MemoCfop->setFocus();
    WhenModalShows([&](QWidget *modal) {
        QTest::qWait(200);
        ok = Save(modal->grab(), out / "error_dialog.png") && ok;
        ok = Save(QGuiApplication::primaryScreen()->grabWindow(0), out / "error_screen.png") && ok;
        dialog.SpeedButton1->Click();
    });
    window->B_Visualiza->click();
    window->close();

    test::QueueInconsistency(session, {1, "05/03/2024", 1043, "NFe", "1001",
                                       "Conta contábil não informada para o CFOP 5102."});
    test::QueueInconsistency(session,
                             {1, "05/03/2024", 1044, "CTe", "77", "Centro de custo 12 inativo."});
    test::QueueInconsistency(session, {7, "06/03/2024", 1051, "NFe", "1002",
                                       "Histórico padrão ausente. " + test::NumberedWords(36)});
    auto &printDialog = report::TppPrinterDevice::PrintDialog();
    printDialog = [&](QPrinter &printer, bool) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString((out / "inconsistencias.pdf").string()));
        return true;
    };
    WhenModalShows([&](QWidget *modal) {
        QTest::qWait(200);
        ok = Save(modal->grab(), out / "inconsistencias.png") && ok;
        dynamic_cast<TF_ProcessarContabilizacaoInconsistencia &>(*modal).B_Imprime->Click();
        std::cerr << "wrote " << (out / "inconsistencias.pdf").string() << "\n";
        modal->close();
    });
    ui::Dispatch([] {
        throw core::EDatabaseError("ORA-20100: Erro na contabilização online (CTB_ONLINE)");
    });
    ui::Application().OnException = nullptr;
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::cerr << "usage: errors_screenshot OUTDIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    ui::Application();
    core::LibrarySettings() = core::FormatSettings::Brazilian();

    std::string pattern = (std::filesystem::temp_directory_path() / "vazod-shot-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const std::filesystem::path dir = pattern;
    int status = 0;
    try {
        hostdb::CreateFixtureStandIn(dir, true);
        test::HostSession session(dir);
        session.SetEmpresa(1);
        status = Shoot(session, out);
    } catch (const std::exception &e) {
        std::cerr << e.what() << "\n";
        status = 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    ui::DestroyApplication();
    return status;
}
