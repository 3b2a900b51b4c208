// Shows TF_PesquisaGlobal5 on the outputs register's CFOP list of a small demo
// stand-in, types a search text, presses Enter and grabs the window to a PNG:
//   lookups_screenshot out.png [text]
// With "--multi" as the text, TF_PesquisaGlobal5Report in multi-selection mode on
// every output CFOP, active and inactive (in red), some of them ticked:
//   lookups_screenshot out.png --multi
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "core/FormatSettings.h"
#include "db/TDatabase.h"
#include "dbe/Engine.h"
#include "generator/StandIn.h"
#include "lookups/C_PesquisaGlobal5.h"
#include "lookups/C_PesquisaGlobal5Report.h"

using namespace vazod;

namespace {

int MultiSelection(const QString &out) {
    int status = 0;
    saidas::TF_PesquisaGlobal5Report F;
    F.parametrosPesquisa.Sql =
        "select 0 SEL, codigo_natureza_operacao CFOP, nome \"Descrição\", ativo "
        "from zarav_oza.natureza_operacao where operacao = 'S' order by CFOP";
    F.parametrosPesquisa.utilizaMultiplasSelecao = true;
    QTimer::singleShot(300, &F, [&] {
        F.chkInativos->setChecked(true);
        ui::TcxGridDBTableView &view = *F.cxGrid1DBTableView1;
        for (int row : {1, 2, 4})
            if (row < view.RowCount()) F.grdColunSelecionadoClick(view.RecordOfRow(row));
        view.SetFocusedRow(4);
        QTimer::singleShot(300, &F, [&] {
            if (!F.grab().save(out)) status = 1;
            F.B_Cancela->Click();
        });
    });
    F.Open();
    return status;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    core::LibrarySettings() = core::FormatSettings::Brazilian();
    const QString out = QString::fromLocal8Bit(argc > 1 ? argv[1] : "lookup.png");
    const QString text = QString::fromUtf8(argc > 2 ? argv[2] : "VENDA");

    std::string pattern = (std::filesystem::temp_directory_path() / "vazod-lookup-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const std::filesystem::path dir = pattern;
    int status = 0;
    try {
        hostdb::StandInOptions options;
        options.documents = 20;
        options.force = true;
        hostdb::CreateStandIn(dir, options);
        vazod_dbe_conn *host = dbe::Engine::Instance().Connect("sqlite:" + dir.string());
        {
            db::TDatabase database;
            database.SetDatabaseName("Data_Base");
            database.AdoptHandle(host);
            if (text == "--multi") {
                status = MultiSelection(out);
                database.Close();
                dbe::Engine::Instance().Disconnect(host);
                std::filesystem::remove_all(dir);
                return status;
            }
            saidas::TF_PesquisaGlobal5 F;
            QTimer::singleShot(300, &F, [&] {
                QTest::keyClicks(F.Word_Search, text);
                QTest::keyClick(F.Word_Search, Qt::Key_Return);
                QTimer::singleShot(300, &F, [&] {
                    if (!F.grab().save(out)) status = 1;
                    F.B_Cancela->Click();
                });
            });
            F.Open("select distinct TRUNC(codigo_natureza_operacao) CFOP, nome \"Descrição\", "
                   "'Entrada' "
                   "\"Operação\" from zarav_oza.natureza_operacao where ativo = 1 and operacao = "
                   "'S' order by CFOP",
                   1, 2, 1, saidas::pgWordSearch, "");
            database.Close();
        }
        dbe::Engine::Instance().Disconnect(host);
    } catch (const std::exception &e) {
        std::cerr << e.what() << "\n";
        status = 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return status;
}
