// The accounting path of the error dialog and the inconsistency list: the rows the
// online accounting recorded are listed only when there are any and cleared after;
// the grid's columns, footer and 250-character descriptions; the printed list with
// whole descriptions; the header's company and period.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <QHeaderView>
#include <QPrinter>

#include "ErrorDialogFixture.h"
#include "core/DateTime.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "report/PrinterDevice.h"

using namespace vazod;
using namespace vazod::saidas;
using vazod::saidas::test::ErrorDialogTest;
using vazod::saidas::test::Inconsistency;
using vazod::saidas::test::NumberedWords;
using vazod::saidas::test::QueueInconsistency;

namespace {

using List = TF_ProcessarContabilizacaoInconsistencia;

class AccountingError : public ErrorDialogTest {
  protected:
    void TearDown() override {
        // Leave the shared fixture as it was, whatever a test did.
        session->Exec("PRAGMA query_only = 0");
        session->Exec("BEGIN ZOVIR_ARI.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; DELETE "
                      "ZOVIR_ARI.INCONSISTENCIA_CONTABILIZACAO; END;");
        ErrorDialogTest::TearDown();
    }
    std::string Count() {
        return session->Scalar("select count(*) from zovir_ari.inconsistencia_contabilizacao");
    }
    std::string Pending() {
        return session->Scalar("select ZOVIR_ARI.PKG_INCONSISTENCIA_CONTABIL.pendentes from dual");
    }
    // The grid's text of a row and a field.
    static std::string Cell(List &list, int row, const char *field) {
        ui::TColumn *column = list.cxGrid1->ColumnByFieldName(field);
        if (column == nullptr) return "<no column>";
        return list.cxGrid1->model()->index(row, column->Index()).data().toString().toStdString();
    }
};

TEST_F(AccountingError, RecordedRowsAreListedThenCleared) {
    QueueInconsistency(*session,
                       {1, "05/03/2024", 17, "NFe", "1001", "Conta contábil não informada"});
    QueueInconsistency(*session, {2, "04/03/2024", 18, "CTe", "77", "Centro de custo inativo"});
    dialog.sMensagemTecnica = "anterior";
    std::vector<std::string> especies, titles;
    std::string footer, rowsWhileShown;
    WhenShown([&](QWidget *w) {
        auto *list = dynamic_cast<List *>(w);
        ASSERT_NE(list, nullptr);
        rowsWhileShown = Count();
        footer = list->cxGrid1Footer->text().toStdString();
        for (int c = 0; c < list->cxGrid1->ColumnCount(); ++c) {
            if (list->cxGrid1->isColumnHidden(c)) continue;
            titles.push_back(list->cxGrid1->Columns(c).Title());
            EXPECT_EQ(
                list->cxGrid1->model()->headerData(c, Qt::Horizontal).toString().toStdString(),
                titles.back());
        }
        for (int r = 0; r < 2; ++r)
            especies.push_back(Cell(*list, r, "ESPECIE"));
    });
    Raise("ORA-20100: Erro na contabilização CTB_ONLINE: lote 7");
    EXPECT_EQ(script.Windows(),
              std::vector<std::string>{"F_ProcessarContabilizacaoInconsistencia"}); // no F_Erro
    EXPECT_EQ(rowsWhileShown, "2");
    EXPECT_EQ(footer, "Total:2");
    EXPECT_EQ(titles, (std::vector<std::string>{"Empresa", "Data", "Chave", "Espécie", "Documento",
                                                "Descrição"}));
    EXPECT_EQ(especies, (std::vector<std::string>{"CTe", "NFe"})); // by date
    EXPECT_EQ(Count(), "0");
    EXPECT_EQ(dialog.sMensagemTecnica, "anterior");
    EXPECT_TRUE(script.Messages().empty());
}

TEST_F(AccountingError, WithoutRowsNothingShowsAndTheClearingStillRuns) {
    // A read-only connection lets the (empty) recording and the reading run and makes
    // the clearing block fail: the dialog then says so, which proves that it ran.
    session->Exec("PRAGMA query_only = 1");
    Raise("CTB_ONLINE");
    EXPECT_EQ(script.Windows(), std::vector<std::string>{"F_Erro"});
    EXPECT_EQ(dialog.MemoText(), "CTB_ONLINE");
    EXPECT_NE(dialog.sMensagemTecnica.find("CTB_ONLINE\r\nFalha ao limpar as inconsistências "
                                           "contábeis: "),
              std::string::npos)
        << dialog.sMensagemTecnica;

    session->Exec("PRAGMA query_only = 0");
    Raise("Erro CTB_ONLINE sem inconsistências");
    EXPECT_EQ(script.Windows().size(), 1u); // nothing more shown
    EXPECT_EQ(Count(), "0");
}

TEST_F(AccountingError, WhenRecordingFailsTheOriginalIsShownAndNothingIsCleared) {
    QueueInconsistency(*session,
                       {1, "05/03/2024", 17, "NFe", "1001", "Conta contábil não informada"});
    session->Exec("PRAGMA query_only = 1");
    Raise("CTB_ONLINE: lote 9");
    EXPECT_EQ(script.Windows(), std::vector<std::string>{"F_Erro"});
    EXPECT_EQ(dialog.MemoText(), "CTB_ONLINE: lote 9");
    EXPECT_EQ(dialog.sMensagemTecnica.rfind(
                  "CTB_ONLINE: lote 9\r\nFalha ao gravar as inconsistências contábeis: ", 0),
              0u)
        << dialog.sMensagemTecnica;
    EXPECT_EQ(Pending(), "1"); // the clearing block did not run
}

TEST_F(AccountingError, TheGridCutsDescriptionsAt250AndThePrintedListKeepsThemWhole) {
    const std::string whole = NumberedWords(40); // 439 characters
    QueueInconsistency(*session, {1, "05/03/2024", 17, "NFe", "1001", whole});
    const std::filesystem::path pdf =
        std::filesystem::temp_directory_path() /
        ("vazod-inconsistencias-" + std::to_string(::getpid()) + ".pdf");
    auto &printDialog = report::TppPrinterDevice::PrintDialog();
    const auto systemDialog = printDialog;
    int dialogs = 0;
    printDialog = [&](QPrinter &printer, bool) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    };
    std::string cell;
    WhenShown([&](QWidget *w) {
        auto &list = dynamic_cast<List &>(*w);
        cell = Cell(list, 0, "DESCRICAO");
        list.B_Imprime->Click();
    });
    Raise("CTB_ONLINE");
    printDialog = systemDialog;
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(cell, whole.substr(0, 250));

    const std::string txt = pdf.string() + ".txt";
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + txt + "'").c_str()), 0);
    std::stringstream text;
    text << std::ifstream(txt).rdbuf();
    std::filesystem::remove(pdf);
    std::filesystem::remove(txt);
    const std::string printed = text.str();
    EXPECT_NE(printed.find("Relação Inconsistências Contabilização"), std::string::npos);
    for (int i = 1; i <= 40; ++i)
        EXPECT_NE(printed.find(vazod::saidas::test::NumberedWord(i)), std::string::npos) << i;
    EXPECT_NE(printed.find("Vazod - Sistemas Corporativos - RB"), std::string::npos);
    EXPECT_NE(printed.find("Emissão:"), std::string::npos);
    EXPECT_NE(printed.find("<Todas>"), std::string::npos); // no company on the connection
    const std::string today = core::DateToStr(core::Date());
    EXPECT_NE(printed.find(today + " a " + today), std::string::npos);
}

// Imprime prints as the register does: the system's dialog offers printing to a file,
// and a machine without a printer is told so in Portuguese before any page is made
// (it was "Cannot print to \"\"").
TEST_F(AccountingError, ImprimeOffersPrintingToAFileAndSaysInPortugueseWhenNoPrinterIsThere) {
    QueueInconsistency(*session, {1, "05/03/2024", 17, "NFe", "1001", "Conta não informada"});
    auto &printDialog = report::TppPrinterDevice::PrintDialog();
    const auto systemDialog = printDialog;
    std::vector<bool> fileOffered;
    printDialog = [&](QPrinter &printer, bool allowPrintToFile) {
        fileOffered.push_back(allowPrintToFile);
        printer.setPrinterName(""); // no printer on the machine, none chosen
        printer.setOutputFileName("");
        return true;
    };
    std::string refusal;
    WhenShown([&](QWidget *w) {
        try {
            dynamic_cast<List &>(*w).B_ImprimeClick(nullptr);
        } catch (const std::exception &e) {
            refusal = e.what();
        }
    });
    Raise("CTB_ONLINE");
    printDialog = systemDialog;
    EXPECT_EQ(fileOffered, std::vector<bool>{true});
    EXPECT_EQ(refusal, "Nenhuma impressora disponível: instale uma impressora ou escolha imprimir "
                       "em arquivo (PDF).");
}

TEST_F(AccountingError, TheHeaderNamesTheConnectionsCompanyOrAllOfThem) {
    {
        List list;
        list.DoCreate();
        EXPECT_EQ(list.sEmpresaContabil, "<Todas>");
        const std::string today = core::DateToStr(core::Date());
        EXPECT_EQ(list.sPeriodoContabil, today + " a " + today);
        EXPECT_EQ(list.Caption(), "Inconsistências Contábeis");
        EXPECT_EQ(list.size(), QSize(885, 560));
        EXPECT_EQ(list.B_Imprime->Caption(), "&Imprime");
        EXPECT_EQ(list.B_Imprime->Hint(), "Imprimir o relatório");
        list.RelatorioBeforePrint(nullptr);
        EXPECT_EQ(list.pplbEmpresa->Caption, "<Todas>");
        EXPECT_EQ(list.pplbPeriodo->Caption, today + " a " + today);
    }
    session->SetEmpresa(1);
    List list;
    list.DoCreate();
    EXPECT_EQ(list.sEmpresaContabil, "INDÚSTRIA METALÚRGICA VAZOD S.A.");
}

} // namespace
