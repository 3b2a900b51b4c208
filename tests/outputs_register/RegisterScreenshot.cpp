// Opens the outputs register's window on the fixture stand-in, fills it from the
// keyboard as a user would, and grabs three PNGs into OUTDIR (run under xvfb-run):
//   register_screenshot OUTDIR
//     parameters.png  the filled parameter screen
//     lookup.png      the CFOP lookup after searching "VENDA"
//     preview.png     the preview of the register opened from the screen
//     ledger.png      the screen after "Próximo livro/folha" (a book printed before)
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "RegisterWindowSupport.h"
#include "core/FormatSettings.h"
#include "forms/U_Preview.h"
#include "generator/StandIn.h"
#include "lookups/C_PesquisaGlobal5.h"
#include "lookups/SharedLookups.h"
#include "ui/Application.h"

using namespace vazod;
using namespace vazod::saidas;

namespace {

bool Save(QWidget *window, const std::filesystem::path &file) {
    QApplication::processEvents();
    const bool saved = window->grab().save(QString::fromStdString(file.string()));
    std::cerr << (saved ? "wrote " : "could not write ") << file.string() << "\n";
    return saved;
}

// Runs `action` on the modal window that the next call opens, once it shows.
void WhenModalShows(std::function<void(QWidget *)> action) {
    QTimer::singleShot(300, [action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            std::cerr << "no modal window showed\n";
            return;
        }
        action(modal);
    });
}

void TypeInto(QWidget *control, const QString &text) {
    control->setFocus();
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(control, text);
    QTest::keyClick(control, Qt::Key_Tab);
}

int Shoot(const std::filesystem::path &out) {
    bool ok = true;
    test::SharedLookup lookup;
    auto window = test::MakeRegisterWindow();
    window->Show();
    if (!QTest::qWaitForWindowExposed(window.get())) return 1;
    TF_Relatorio_Saida_icms_ipi &w = *window;

    TypeInto(w.dtedtInicial, "01112011");
    TypeInto(w.dtedtFinal, "30112011");
    TypeInto(w.NumLivro, "7");
    TypeInto(w.NumFolha, "2");

    // F3 in the CFOP memo: search "VENDA", grab, choose 5101.
    WhenModalShows([&](QWidget *modal) {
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

    WhenModalShows([&](QWidget *modal) {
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
    w.close();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::cerr << "usage: register_screenshot OUTDIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    ui::Application();
    core::LibrarySettings() = core::FormatSettings::Brazilian();
    ui::Application().OnException = [](const std::exception &e) {
        std::cerr << "error: " << e.what() << "\n";
    };

    std::string pattern = (std::filesystem::temp_directory_path() / "vazod-shot-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const std::filesystem::path dir = pattern;
    int status = 0;
    try {
        hostdb::CreateFixtureStandIn(dir, true);
        test::HostSession session(dir);
        session.SetEmpresa(1);
        // October printed before into book 7, sheets 2 to 142.
        session.Exec("INSERT INTO VAZOD.LIVRO_SAIDAS_IMPRESSO (CODIGO_EMPRESA, "
                     "EMPRESAS_AGRUPADAS, DATA_INICIAL, DATA_FINAL, NUMERO_LIVRO, FOLHA_INICIAL, "
                     "FOLHA_FINAL, PAGINAS, IMPRESSO_EM, USUARIO) VALUES (1, '1', "
                     "TO_DATE('01/10/2011', 'DD/MM/YYYY'), TO_DATE('31/10/2011', 'DD/MM/YYYY'), "
                     "7, 2, 142, 141, SYSDATE, VAZOD.USUARIO)");
        status = Shoot(out);
    } catch (const std::exception &e) {
        std::cerr << e.what() << "\n";
        status = 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    ui::DestroyApplication();
    return status;
}
