// Preview and print of the outputs register from its window, through the print form's
// guarded click: validation, the field's own check first, re-entry refused, recovery
// after a failure, and the report handed to the preview or the printer.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "RegisterWindowFixture.h"
#include "core/Exceptions.h"
#include "forms/U_Preview.h"
#include "report/PrinterDevice.h"

using namespace vazod;
using namespace vazod::saidas;
using vazod::saidas::test::FillValidRun;
using vazod::saidas::test::PageCollector;
using vazod::saidas::test::Window;

namespace {

// Clicks the register window's preview and print buttons and checks what reaches the user, the
// error handler and the report's device. Most tests put a lambda in
// TF_Print_Form5::PreviewRunner(), a shared hook that receives the pressed button and the report,
// so a click is counted, recorded or made to fail without a preview window opening. The hook has
// to be set before the click, and the fixture's TearDown clears it. Message boxes are read back
// from the scripted dialog service, while exceptions that get as far as the application's handler
// collect in `errors`. Pages and open queries are inspected inside the hook, because the register
// closes its queries once the preview is over.
class RegisterRun : public vazod::saidas::test::RegisterWindow {};

// One way to spoil a valid run, with the message and the focused control it must lead to. `focus`
// is a function because the table is built before Open() has made the window whose control it
// returns.
struct ValidationCase {
    const char *name;
    std::function<void(Window &)> change;
    const char *message;
    std::function<QWidget *(Window &)> focus;
};

// One window serves all the rows: FillValidRun repairs the fields before each change, so a row
// fails only for its own reason, and a row also shows that the failure before it left the window
// usable.
TEST_F(RegisterRun, AFailedValidationShowsItsMessageFocusesTheControlAndPreviewsNothing) {
    const auto date = [](int y, int m, int d) { return core::EncodeDate(y, m, d); };
    // The rows sit on the limits where there is one: the valid period ends on 30/11/2011, so a
    // start of 01/12/2011 is one day too late; book 0 is just below the lowest book, and sheet 1
    // just below sheet 2, which the valid fill uses.
    const ValidationCase cases[] = {
        {"no start date", [](Window &w) { w.dtedtInicial->clear(); },
         "Data inicial deve ser informada.", [](Window &w) -> QWidget * { return w.dtedtInicial; }},
        {"no end date", [](Window &w) { w.dtedtFinal->clear(); }, "Data final deve ser informada.",
         [](Window &w) -> QWidget * { return w.dtedtFinal; }},
        {"start after end", [&](Window &w) { w.dtedtInicial->SetDate(date(2011, 12, 1)); },
         "Data inicial deve ser menor ou igual a data final.",
         [](Window &w) -> QWidget * { return w.dtedtInicial; }},
        {"no book", [](Window &w) { w.NumLivro->clear(); }, "Número do livro deve ser informado.",
         [](Window &w) -> QWidget * { return w.NumLivro; }},
        {"book 0", [](Window &w) { w.NumLivro->SetValue(0); },
         "Número do Livro deve ser maior que 0.",
         [](Window &w) -> QWidget * { return w.NumLivro; }},
        {"no page", [](Window &w) { w.NumFolha->clear(); }, "Número da folha deve ser informado.",
         [](Window &w) -> QWidget * { return w.NumFolha; }},
        {"page 1", [](Window &w) { w.NumFolha->SetValue(1); },
         "Número da folha deve ser maior que 1.",
         [](Window &w) -> QWidget * { return w.NumFolha; }},
        {"no company", [](Window &w) { w.Lkcb_Empresa->SetKeyValue(core::Variant::Null()); },
         "Empresa deve ser informada.", [](Window &w) -> QWidget * { return w.Lkcb_Empresa; }},
    };
    int previews = 0;
    TF_Print_Form5::PreviewRunner() = [&](QObject *, report::TppReport *) { ++previews; };
    Window &w = Open();
    for (const ValidationCase &c : cases) {
        SCOPED_TRACE(c.name);
        FillValidRun(w);
        c.change(w);
        // No row expects the focus on this check box, so the focus check below passes only if the
        // validation itself moved it.
        w.chkUF->setFocus();
        // The script keeps the messages of the earlier rows, so a row is judged by the growth of
        // the list: exactly one more, neither none nor two.
        const std::size_t before = script.Messages().size();
        Preview();
        ASSERT_EQ(script.Messages().size(), before + 1);
        EXPECT_EQ(script.LastMessage(), c.message);
        EXPECT_EQ(script.Messages().back().Type, ui::TMsgDlgType::mtCustom); // a plain box
        EXPECT_EQ(QApplication::focusWidget(), c.focus(w));
        // The flag must be down again after an aborted click, as the next row clicks on this same
        // window.
        EXPECT_FALSE(w.BotaoClicado);
    }
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(errors.empty()); // silent aborts

    // Put right, the same window previews.
    FillValidRun(w);
    Preview();
    EXPECT_EQ(previews, 1);
}

TEST_F(RegisterRun, TheFocusedFieldFinishesItsInputBeforeTheRun) {
    int previews = 0;
    TF_Print_Form5::PreviewRunner() = [&](QObject *, report::TppReport *) { ++previews; };
    Window &w = Open();
    FillValidRun(w);
    // Type leaves the focus in the field, and a click made from code does not move it, so the
    // field's check is still pending when the run starts.
    Type(w.edtUf, "xx");
    Preview(); // the state check runs first: the field is emptied, the run goes on
    // The whole list is compared, so the check may speak only once, even though the run goes on
    // after it.
    EXPECT_EQ(Shown(), std::vector<std::string>{"UF inválida ou não cadastrada."});
    EXPECT_EQ(w.edtUf->text(), "");
    EXPECT_EQ(previews, 1);
}

// Keyboard first: Alt and the underlined letter press the tool-bar buttons.
TEST_F(RegisterRun, AltVPreviewsAndAltSClosesTheWindow) {
    // Keeps the senders rather than a count, to show that the shortcut went through the preview
    // button itself.
    std::vector<QObject *> senders;
    TF_Print_Form5::PreviewRunner() = [&](QObject *s, report::TppReport *) {
        senders.push_back(s);
    };
    Window &w = Open();
    FillValidRun(w);
    w.NumFolha->setFocus();
    // The key goes to an input field, not to the button, because the shortcut has to work from
    // wherever the user is typing.
    QTest::keyClick(w.NumFolha, Qt::Key_V, Qt::AltModifier);
    // The wait runs the event loop, so a click that the shortcut delivers late is still seen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !senders.empty(); }));
    EXPECT_EQ(senders, std::vector<QObject *>{w.B_Visualiza});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }));
    EXPECT_TRUE(errors.empty());
}

TEST_F(RegisterRun, AListLineThatIsNotANumberReachesTheErrorHandlerAndTheNextClickRuns) {
    int previews = 0;
    TF_Print_Form5::PreviewRunner() = [&](QObject *, report::TppReport *) { ++previews; };
    Window &w = Open();
    FillValidRun(w);
    // The second line has the letter O in place of a zero. The line before it is valid, so the run
    // fails partway through the list.
    w.MemoCfop->setPlainText("5102\n51O2");
    Preview();
    EXPECT_EQ(errors, std::vector<std::string>{"'51O2' is not a valid integer value"});
    EXPECT_FALSE(w.BotaoClicado);
    EXPECT_EQ(previews, 0);
    // The blank lines must be skipped and the spaces around 5101 ignored.
    w.MemoCfop->setPlainText("5102\n\n  5101  \n");
    Preview();
    EXPECT_EQ(previews, 1);
    // Two rows, for 5102 and 5101. A row for a blank line, or one left over from the failed run,
    // would make it more.
    EXPECT_EQ(session.Scalar("SELECT COUNT(*) FROM VAZOD.CLAUSULA_IN WHERE CHAVE = 1"), "2");
}

TEST_F(RegisterRun, AfterThePreviewOrAnErrorTheFocusIsBackOnTheFieldTheUserWasOn) {
    struct Case {
        const char *name;
        bool fail;
    };
    bool fail = false;
    // The hook reads `fail` by reference, so this one lambda serves both the case that closes
    // normally and the one that throws.
    TF_Print_Form5::PreviewRunner() = [&](QObject *, report::TppReport *) {
        if (fail) throw core::EDatabaseError("ORA-03113: end-of-file on communication channel");
    };
    Window &w = Open();
    FillValidRun(w);
    for (const Case &c : {Case{"preview closed", false}, Case{"preview failed", true}}) {
        SCOPED_TRACE(c.name);
        fail = c.fail;
        // A number field, a memo and a check box, each given the focus just before the click, so
        // the expected control differs every time.
        for (QWidget *field : std::vector<QWidget *>{w.NumFolha, w.MemoCategorias, w.chkUF}) {
            field->setFocus();
            Preview();
            EXPECT_EQ(FocusAfterModal(), field);
        }
    }
    // Only the failing case reports errors, one for each of the three fields; the closed previews
    // add none.
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(RegisterRun, ASecondClickWhileTheRunIsGoingOnIsRefusedAndAFailedRunDoesNotBlock) {
    Window &w = Open();
    FillValidRun(w);
    std::vector<QObject *> runs;
    bool fail = true;
    TF_Print_Form5::PreviewRunner() = [&](QObject *sender, report::TppReport *) {
        // Recorded before the nested clicks: were the preview click below let through, it would
        // enter this hook again and add a second entry.
        runs.push_back(sender);
        // The user clicks again while the preview is up.
        w.B_Visualiza->click();
        // Print is tried as well, because it would run on the same register whose queries are open
        // for the preview.
        w.B_Imprime->click();
        if (fail)
            throw core::EDatabaseError("ORA-03113: end-of-file on communication channel", 3113);
    };
    Preview();
    EXPECT_EQ(runs, std::vector<QObject *>{w.B_Visualiza});
    EXPECT_EQ(errors, std::vector<std::string>{"ORA-03113: end-of-file on communication channel"});
    EXPECT_FALSE(w.BotaoClicado);
    EXPECT_FALSE(w.Registro.Data().Q_Relatorio.Active()); // closed after the preview, failed or not

    // The hook now returns normally, but it still makes the nested clicks, so the refusal is
    // tested on a successful run too.
    fail = false;
    Preview();
    // Two runs in total, the failed one and this one; the single error is still the first run's.
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(errors.size(), 1u);
    // Refused clicks are silent: no message box in either run.
    EXPECT_TRUE(script.Messages().empty());
}

TEST_F(RegisterRun, PreviewShowsTheRegisterOfTheChosenCompanyAndPeriod) {
    Window &w = Open(7);
    FillValidRun(w);
    // Goes through the list's index, as a pick by the user does, instead of setting the key; the
    // key that results is 3, checked at the end.
    w.Lkcb_Empresa->setCurrentIndex(2); // the user picks the entry of companies 3 and 7
    w.chkCFOP->setChecked(true);
    PageCollector pages;
    report::TppReport *shown = nullptr;
    QObject *sender = nullptr;
    bool detailOpen = false;
    TF_Print_Form5::PreviewRunner() = [&](QObject *s, report::TppReport *r) {
        sender = s;
        shown = r;
        // Has to be read here, while the preview is up; after the click it would tell nothing
        // about what the preview had to work with.
        detailOpen = w.Registro.Data().Q_RelatorioDetalhe.Active();
        EXPECT_EQ(r->DeviceType, report::TppDeviceType::Screen);
        // The pages are made inside the hook because making them reads the register's queries.
        r->PrintToDevice(pages);
    };
    Preview();
    // Checked before the pages, so that a failed run shows its own error text instead of an empty
    // page list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(sender, w.B_Visualiza);
    EXPECT_EQ(shown, &w.Registro.Layout().ppReport1);
    EXPECT_TRUE(detailOpen);
    ASSERT_FALSE(pages.pages.empty());
    const std::string first = pages.pages.front().PlainText();
    EXPECT_NE(first.find("Comércio de Alimentos Zarav Ltda"), std::string::npos) << first;
    EXPECT_NE(first.find("01/11/2011 a 30/11/2011"), std::string::npos) << first;
    EXPECT_NE(first.find("3005 a 3007"), std::string::npos) << first; // a voided NFC-e range
    EXPECT_EQ(session.Scalar("SELECT COUNT(*) FROM VAZOD.CLAUSULA_IN WHERE CHAVE = 9"), "2");
    EXPECT_FALSE(w.Registro.Data().Q_Relatorio.Active());
    // The screen is left as it was.
    EXPECT_EQ(w.dtedtInicial->text(), "01/11/2011");
    EXPECT_EQ(w.NumFolha->Value(), 2);
    EXPECT_EQ(w.Lkcb_Empresa->KeyValue().AsInteger(), 3);
}

TEST_F(RegisterRun, WithTheTermsThePreviewOpensAndClosesTheBook) {
    Window &w = Open();
    FillValidRun(w);
    w.chkTermos->setChecked(true);
    w.chkEncerrarLivro->setChecked(true);
    PageCollector pages;
    TF_Print_Form5::PreviewRunner() = [&](QObject *, report::TppReport *r) {
        r->PrintToDevice(pages);
    };
    Preview();
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The opening term, at least one page of the register and the closing term.
    ASSERT_GE(pages.pages.size(), 3u);
    const std::string first = pages.pages.front().PlainText();
    const std::string last = pages.pages.back().PlainText();
    EXPECT_NE(first.find("TERMO DE ABERTURA"), std::string::npos) << first;
    // The opening term takes sheet 001, the one before the register's own first sheet, which is 2
    // here and is what primeiraFolha holds below.
    EXPECT_NE(first.find("Folha: 001"), std::string::npos) << first;
    EXPECT_NE(last.find("TERMO DE ENCERRAMENTO"), std::string::npos) << last;
    EXPECT_NE(last.find("Período: 01/11/2011 a 30/11/2011"), std::string::npos) << last;
    const std::vector<PrintedBook> &books = w.Registro.BooksPrinted();
    ASSERT_EQ(books.size(), 1u);
    EXPECT_TRUE(books[0].termoAbertura);
    EXPECT_TRUE(books[0].termoEncerramento);
    EXPECT_EQ(books[0].primeiraFolha, 2);
    EXPECT_EQ(books[0].inicio, core::EncodeDate(2011, 11, 1));
    EXPECT_EQ(books[0].fim, core::EncodeDate(2011, 11, 30));

    // Unticked, the same run prints the register alone.
    w.chkTermos->setChecked(false);
    PageCollector plain;
    TF_Print_Form5::PreviewRunner() = [&](QObject *, report::TppReport *r) {
        r->PrintToDevice(plain);
    };
    Preview();
    // Exactly the two term pages are gone; the register's own page count must not change with the
    // option.
    EXPECT_EQ(plain.pages.size(), pages.pages.size() - 2);
    // "TERMO DE" is the start of both titles, so one search rules out the opening and the closing
    // term.
    for (const report::Page &page : plain.pages)
        EXPECT_EQ(page.PlainText().find("TERMO DE"), std::string::npos);
    // Entry 0 was true after the first run, so the list must describe the latest run and not keep
    // the earlier book in front.
    EXPECT_FALSE(w.Registro.BooksPrinted()[0].termoAbertura);
}

TEST_F(RegisterRun, APeriodWithoutMovementPreviewsTheNoMovementPage) {
    Window &w = Open(4);
    FillValidRun(w);
    w.Lkcb_Empresa->SetKeyValue(core::Variant::FromInteger(4));
    PageCollector pages;
    report::TppReport *shown = nullptr;
    TF_Print_Form5::PreviewRunner() = [&](QObject *, report::TppReport *r) {
        shown = r;
        r->PrintToDevice(pages);
    };
    Preview();
    ASSERT_TRUE(errors.empty()) << errors.front();
    // Without movement the window hands over a different report object from ppReport1, the one a
    // period with movement previews.
    EXPECT_EQ(shown, &w.Registro.Layout().RB_SemMovimentacao);
    ASSERT_GE(pages.pages.size(), 1u);
    const std::string page = pages.pages[0].PlainText();
    // The page carries the book and sheet typed on the screen, padded to three digits: sheet 2
    // reads 002.
    for (const char *text : {"Empresa: JOSÉ RIVAV DA SILVA", "01/11/2011 a 30/11/2011",
                             "Livro: 007 Folha: 002", "S E M   M O V I M E N T A Ç Ã O"})
        EXPECT_NE(page.find(text), std::string::npos) << text << "\n" << page;
    EXPECT_FALSE(w.Registro.Data().Q_SemMovimentacao.Active()); // closed after the preview
}

// No PreviewRunner is set here, so the click opens the real preview window.
TEST_F(RegisterRun, PreviewOpensThePreviewWindowModallyAndFreesIt) {
    Window &w = Open();
    FillValidRun(w);
    // A QPointer turns null when its object is destroyed, which is how the test sees the window
    // freed without touching a dead pointer.
    QPointer<QWidget> preview;
    int pageCount = 0;
    // Must be registered before the click: the preview is modal, and Preview() returns only after
    // this callback has closed it.
    script.OnNextWindow([&](QWidget *shown) {
        preview = shown;
        if (auto *p = dynamic_cast<TF_Preview *>(shown)) {
            // The pages are made once the page box has the focus, off the window's thread.
            EXPECT_TRUE(
                QTest::qWaitFor([p] { return p->Executed && !p->ppViewer1->Generating(); }));
            // Copied out now because the viewer is gone by the time the click returns.
            pageCount = p->ppViewer1->PageCount();
            p->B_Sair->Click();
        }
    });
    Preview();
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(script.Windows(), std::vector<std::string>{"F_Preview"});
    EXPECT_GE(pageCount, 1);
    EXPECT_TRUE(preview.isNull()); // freed after the preview
    EXPECT_FALSE(w.BotaoClicado);
}

// Print goes to the printer after the print dialog (printing to a file allowed); here
// the dialog's answer sends the pages to a PDF file.
TEST_F(RegisterRun, PrintSendsTheChosenReportToThePrinterAfterTheDialog) {
    struct Case {
        int company;
        bool registerQueryOpenAfter; // the register's query stays open after printing
    };
    const Case cases[] = {{1, true}, {4, false}}; // with movement; without
    auto &dialog = report::TppPrinterDevice::PrintDialog();
    // The dialog hook is shared and the fixture's TearDown resets only the preview runner, so the
    // test keeps the original and puts it back at the end.
    const auto systemDialog = dialog;
    int previews = 0;
    TF_Print_Form5::PreviewRunner() = [&](QObject *, report::TppReport *) { ++previews; };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.company);
        // The process id keeps test programs running side by side off each other's file. The file
        // is removed first, so one from an earlier case cannot satisfy the size check.
        const std::filesystem::path pdf =
            std::filesystem::temp_directory_path() /
            ("vazod-register-window-" + std::to_string(::getpid()) + ".pdf");
        std::filesystem::remove(pdf);
        bool fileAllowed = false;
        // Stands in for the user accepting the dialog: it redirects the printer to the PDF file
        // and returns true to let the print go on.
        dialog = [&](QPrinter &printer, bool allowPrintToFile) {
            fileAllowed = allowPrintToFile;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf.string()));
            return true;
        };
        // Each case gets a new window, opened with its own company, so no query left open by the
        // case before can affect the check on Q_Relatorio.
        Window &w = Open(c.company);
        FillValidRun(w);
        w.Lkcb_Empresa->SetKeyValue(core::Variant::FromInteger(c.company));
        w.B_Imprime->click();
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        EXPECT_TRUE(fileAllowed);
        // A missing file counts as 0 bytes, since file_size would throw on it; the test then fails
        // on the comparison instead.
        EXPECT_GT(std::filesystem::exists(pdf) ? std::filesystem::file_size(pdf) : 0u, 1000u);
        EXPECT_EQ(w.Registro.Data().Q_Relatorio.Active(), c.registerQueryOpenAfter);
        std::filesystem::remove(pdf);
    }
    dialog = systemDialog;
    // Printing must not pass through the preview hook, which is set for this whole test only to
    // count such calls.
    EXPECT_EQ(previews, 0);
    session.Exec("DELETE FROM VAZOD.LIVRO_SAIDAS_IMPRESSO"); // the prints' ledger rows
}

} // namespace
