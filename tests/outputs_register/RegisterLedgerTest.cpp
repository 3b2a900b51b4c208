// The ledger of printed books in the register's window: the last printed book under
// the book fields, the button that continues it, the question before reprinting, and
// the rows a final print writes (none when the print dialog is cancelled).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <QCryptographicHash>
#include <QFile>

#include "RegisterWindowFixture.h"
#include "core/Exceptions.h"
#include "db/TDatabase.h"
#include "report/PrinterDevice.h"

using namespace vazod;
using namespace vazod::saidas;
using vazod::saidas::test::FillValidRun;
using vazod::saidas::test::Window;

namespace {

namespace fs = std::filesystem;

const char *const kOctoberInBook7 =
    "INSERT INTO VAZOD.LIVRO_SAIDAS_IMPRESSO (CODIGO_EMPRESA, EMPRESAS_AGRUPADAS, DATA_INICIAL, "
    "DATA_FINAL, NUMERO_LIVRO, FOLHA_INICIAL, FOLHA_FINAL, PAGINAS, IMPRESSO_EM, USUARIO) VALUES "
    "(1, '1', TO_DATE('01/10/2011', 'DD/MM/YYYY'), TO_DATE('31/10/2011', 'DD/MM/YYYY'), 7, 2, "
    "142, 141, SYSDATE, VAZOD.USUARIO)";

// The fixture stand-in is shared: every row written here is deleted again.
class RegisterLedger : public vazod::saidas::test::RegisterWindow {
  protected:
    void SetUp() override {
        RegisterWindow::SetUp();
        ClearLedger();
        systemDialog_ = dialog_;
        // The print dialog's answer: the pages go to `pdf`, or the dialog is cancelled.
        dialog_ = [this](QPrinter &printer, bool) {
            ++dialogs;
            if (cancel) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf.string()));
            return true;
        };
    }
    void TearDown() override {
        dialog_ = systemDialog_;
        fs::remove(pdf);
        ClearLedger();
        RegisterWindow::TearDown();
    }
    void ClearLedger() { session.Exec("DELETE FROM VAZOD.LIVRO_SAIDAS_IMPRESSO"); }
    int Rows() {
        return std::stoi(session.Scalar("SELECT COUNT(*) FROM VAZOD.LIVRO_SAIDAS_IMPRESSO"));
    }
    std::string Line() const { return window->Ledger->lblUltimoLivro->text().toStdString(); }
    // Runs native SQL on the window's connection (the table renamed away and back).
    static void Native(const std::string &sql) {
        db::TDatabase::ForAlias("Data_Base").Connection()->ExecuteNative(sql);
    }

    const fs::path pdf = fs::temp_directory_path() /
                         ("vazod-register-ledger-" + std::to_string(::getpid()) + ".pdf");
    bool cancel = false;
    int dialogs = 0;

  private:
    std::function<bool(QPrinter &, bool)> &dialog_ = report::TppPrinterDevice::PrintDialog();
    std::function<bool(QPrinter &, bool)> systemDialog_;
};

TEST_F(RegisterLedger, TheLineShowsTheLastBookAndTheButtonFillsTheNextBookAndPage) {
    session.Exec(kOctoberInBook7);
    Window &w = Open(1);
    EXPECT_EQ(Line(), "Último livro: 007, folhas 002 a 142, período 01/10/2011 a 31/10/2011");
    EXPECT_TRUE(w.Ledger->B_ProximoLivro->isEnabled());
    w.Ledger->B_ProximoLivro->Click();
    EXPECT_EQ(w.NumLivro->Value(), 7);
    EXPECT_EQ(w.NumFolha->Value(), 143);

    w.Lkcb_Empresa->SetKeyValue(core::Variant::FromInteger(4)); // nothing printed for it
    EXPECT_EQ(Line(), "Último livro: nenhum livro impresso para esta empresa.");
    // Its first book: book 1 at the first sheet of a new book (2 at the lowest).
    ASSERT_TRUE(w.Ledger->B_ProximoLivro->isEnabled());
    w.Ledger->B_ProximoLivro->Click();
    EXPECT_EQ(w.NumLivro->Value(), 1);
    EXPECT_EQ(w.NumFolha->Value(),
              std::max(2, std::stoi(session.Scalar(
                              "SELECT PAGINA_INICIAL_LIVRO_ENTRADA FROM VAZOD.ZADIVA_REZID"))));
    // Reached with Tab (the window's order) and with Alt+P.
    EXPECT_EQ(w.Ledger->B_ProximoLivro->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(w.Ledger->B_ProximoLivro->shortcut(), QKeySequence("Alt+P"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RegisterLedger, APrintToAFileWritesARowWithItsHashAndACancelledPrintNothing) {
    Window &w = Open(1);
    FillValidRun(w);
    cancel = true;
    w.B_Imprime->click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(fs::exists(pdf));

    cancel = false;
    w.B_Imprime->click();
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(Rows(), 1);
    QFile file(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        session.Scalar("SELECT SHA256_PDF FROM VAZOD.LIVRO_SAIDAS_IMPRESSO"),
        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex().toStdString());
    EXPECT_EQ(session.Scalar("SELECT FOLHA_INICIAL || '-' || FOLHA_FINAL || '-' || NUMERO_LIVRO "
                             "FROM VAZOD.LIVRO_SAIDAS_IMPRESSO"),
              "2-2-7");
    EXPECT_EQ(Line(), "Último livro: 007, folhas 002 a 002, período 01/11/2011 a 30/11/2011");

    // The preview is not a print.
    TF_Print_Form5::PreviewRunner() = [](QObject *, report::TppReport *) {};
    w.B_Visualiza->click();
    EXPECT_EQ(Rows(), 1);
}

// "Cancelar" on the printing box stops the job at the next page: as for a failure,
// no file is left and no book recorded, and nothing is reported.
TEST_F(RegisterLedger, APrintCancelledWhilePrintingLeavesNoFileAndRecordsNothing) {
    struct CancelAtOnce : report::PrintProgress {
        int pages = 0, ended = 0;
        void Page(int) override {
            ++pages;
            core::Abort();
        }
        void Ended() override { ++ended; }
    } progress;
    Window &w = Open(1);
    report::PrintProgress *const installed = report::TppPrinterDevice::Progress();
    report::TppPrinterDevice::Progress() = &progress;
    FillValidRun(w);
    w.B_Imprime->click();
    report::TppPrinterDevice::Progress() = installed;
    EXPECT_EQ(progress.pages, 1);
    EXPECT_EQ(progress.ended, 1);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RegisterLedger, ReprintingAPeriodOrItsSheetsAsksFirst) {
    Window &w = Open(1);
    FillValidRun(w);
    w.B_Imprime->click();
    ASSERT_EQ(Rows(), 1);

    // The same sheets again: only a copy, which is not recorded.
    const std::string copy = "O período 01/11/2011 a 30/11/2011 já foi impresso no livro 007, "
                             "folhas 002 a 002. As folhas 002 a 002 do livro 007 já foram "
                             "impressas (período 01/11/2011 a 30/11/2011). Deseja imprimir uma "
                             "cópia? A cópia não será registrada.";
    script.QueueAnswer(ui::mrNo);
    w.B_Imprime->click();
    EXPECT_EQ(script.LastMessage(), copy);
    EXPECT_EQ(dialogs, 1) << "refused: nothing printed";
    script.QueueAnswer(ui::mrYes);
    w.B_Imprime->click();
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(fs::exists(pdf));
    EXPECT_EQ(Rows(), 1);

    // The period again on the next sheets: printed and recorded once confirmed.
    w.Ledger->B_ProximoLivro->Click();
    EXPECT_EQ(w.NumFolha->Value(), 3);
    script.QueueAnswer(ui::mrYes);
    w.B_Imprime->click();
    EXPECT_EQ(script.LastMessage(), "O período 01/11/2011 a 30/11/2011 já foi impresso no livro "
                                    "007, folhas 002 a 002. Deseja imprimir novamente?");
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Line(), "Último livro: 007, folhas 002 a 003, período 01/11/2011 a 30/11/2011");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RegisterLedger, WithoutTheLedgerTheWindowSaysSoAndStillPrints) {
    Native("ALTER TABLE vazod.livro_saidas_impresso RENAME TO livro_guardado");
    struct Restore {
        ~Restore() { Native("ALTER TABLE vazod.livro_guardado RENAME TO livro_saidas_impresso"); }
    } restore;
    Window &w = Open(1);
    EXPECT_EQ(Line(), "Registro de livros impressos indisponível nesta base de dados.");
    EXPECT_FALSE(w.Ledger->B_ProximoLivro->isEnabled());
    FillValidRun(w);
    w.B_Imprime->click();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(fs::exists(pdf));
    EXPECT_TRUE(script.Messages().empty());
}

} // namespace
