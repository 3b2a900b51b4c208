// Opens the outputs register's window on the fixture stand-in, fills it from the
// keyboard as a user would, and grabs three PNGs into OUTDIR (run under xvfb-run):
//   register_screenshot OUTDIR
//     parameters.png  the filled parameter screen
//     lookup.png      the CFOP lookup after searching "VENDA"
//     preview.png     the preview of the register opened from the screen
//     ledger.png      the screen after "Próximo livro/folha" (a book printed before)
//     querying.png    the box over the screen while a long period's queries run
//                     (made long here by a pause after them), then cancelled
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "RegisterWindowSupport.h"
#include "ScreenshotTool.h"
#include "forms/U_Preview.h"
#include "lookups/C_PesquisaGlobal5.h"
#include "lookups/SharedLookups.h"
#include "ui/Application.h"

using namespace vazod;
using namespace vazod::saidas;

namespace {

// The window as it shows once pending events are through.
bool Save(QWidget *window, const std::filesystem::path &file) {
    QApplication::processEvents();
    return vazod::test::SavePicture(window->grab(), file);
}

void TypeInto(QWidget *control, const QString &text) {
    control->setFocus();
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(control, text);
    QTest::keyClick(control, Qt::Key_Tab);
}

int Shoot(saidas::test::HostSession &session, const std::filesystem::path &out) {
    // October printed before into book 7, sheets 2 to 142.
    session.Exec("INSERT INTO VAZOD.LIVRO_SAIDAS_IMPRESSO (CODIGO_EMPRESA, "
                 "EMPRESAS_AGRUPADAS, DATA_INICIAL, DATA_FINAL, NUMERO_LIVRO, FOLHA_INICIAL, "
                 "FOLHA_FINAL, PAGINAS, IMPRESSO_EM, USUARIO) VALUES (1, '1', "
                 "TO_DATE('01/10/2011', 'DD/MM/YYYY'), TO_DATE('31/10/2011', 'DD/MM/YYYY'), "
                 "7, 2, 142, 141, SYSDATE, VAZOD.USUARIO)");
    ui::Application().OnException = [](const std::exception &e) {
        std::cerr << "error: " << e.what() << "\n";
    };
    bool ok = true;
    saidas::test::SharedLookup lookup;
    auto window = saidas::test::MakeRegisterWindow();
    window->Show();
    if (!QTest::qWaitForWindowExposed(window.get())) return 1;
    TF_Relatorio_Saida_icms_ipi &w = *window;

    TypeInto(w.dtedtInicial, "01112011");
    TypeInto(w.dtedtFinal, "30112011");
    TypeInto(w.NumLivro, "7");
    TypeInto(w.NumFolha, "2");

    // F3 in the CFOP memo: search "VENDA", grab, choose 5101.
    vazod::test::WhenModalShows([&](QWidget *modal) {
        TF_PesquisaGlobal5 &F = *F_PesquisaGlobal5;
        QTest::keyClicks(F.Word_Search, "VENDA");
        QTest::keyClick(F.Word_Search, Qt::Key_Return);
        QTest::qWait(200);
        ok = Save(modal, out / "lookup.png") && ok;
        F.Query.Locate(F.Query.Fields[0].FieldName(), core::Variant::FromString("5101"));
        F.B_OK->Click();
    });
    w.MemoCfop->setFocus();
    QTest::keyClick(w.MemoCfop, Qt::Key_F3);
    w.activateWindow();
    QTest::qWait(100);

    TypeInto(w.edtUf, "sp");
    w.chkCFOP->setChecked(true);
    w.chkTermos->setChecked(true);
    w.NumFolha->setFocus();
    QTest::qWait(100);
    ok = Save(&w, out / "parameters.png") && ok;

    vazod::test::WhenModalShows([&](QWidget *modal) {
        auto *preview = dynamic_cast<TF_Preview *>(modal);
        if (preview == nullptr) {
            std::cerr << "the modal window is not the preview\n";
            ok = false;
            modal->close();
            return;
        }
        if (!QTest::qWaitFor([preview] { return preview->Executed; }, 5000))
            std::cerr << "the preview made no pages\n";
        QTest::qWait(300);
        ok = Save(preview, out / "preview.png") && ok;
        preview->B_Sair->Click();
    });
    w.B_Visualiza->click();

    w.Ledger->B_ProximoLivro->Click();
    QTest::qWait(100);
    ok = Save(&w, out / "ledger.png") && ok;

    const auto runQueries = w.Registro.RunQueries;
    w.Registro.RunQueries = [&](const std::function<void()> &queries) {
        runQueries([&] {
            queries();
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        });
    };
    vazod::test::WhenModalShows(
        [&](QWidget *box) {
            ok = vazod::test::SavePicture(w.window()->screen()->grabWindow(0),
                                          out / "querying.png") &&
                 ok;
            if (auto *cancel = box->findChild<QPushButton *>("WorkBoxCancel")) cancel->click();
        },
        1200);
    w.B_Visualiza->click();
    w.Registro.RunQueries = runQueries;
    w.close();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    return vazod::test::RunScreenshotTool(argc, argv, "register_screenshot", Shoot);
}
