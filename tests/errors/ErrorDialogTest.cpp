// The error dialog: its layout, the translated text beside the raw message, the
// support text on the clipboard, how it closes, and what it does when its own
// database work fails or an error arrives while it shows.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "ErrorDialogFixture.h"

using namespace vazod;
using namespace vazod::saidas;
using vazod::saidas::test::ErrorDialogTest;

namespace {

std::vector<std::string> Windows(const ui::DialogScript &script) {
    return script.Windows();
}

TEST_F(ErrorDialogTest, IsABorderlessDialogWithItsPicturesMemoButtonAndMenu) {
    EXPECT_EQ(dialog.objectName(), "F_Erro");
    EXPECT_EQ(dialog.Caption(), "Mensagem");
    EXPECT_EQ(dialog.size(), QSize(479, 208));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog.Image1->geometry(), QRect(0, 0, 479, 208));
    EXPECT_EQ(dialog.Image1->pixmap().size(), QSize(479, 209));
    EXPECT_EQ(dialog.Image2->geometry(), QRect(164, 14, 53, 57));
    EXPECT_EQ(dialog.Image2->pixmap().size(), QSize(48, 49));
    EXPECT_EQ(dialog.Memo1->geometry(), QRect(159, 71, 305, 90));
    EXPECT_TRUE(dialog.Memo1->isReadOnly());
    EXPECT_EQ(dialog.Memo1->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(dialog.Memo1->palette().color(QPalette::Text), QColor(0, 0, 128));
    EXPECT_EQ(dialog.SpeedButton1->Caption(), "&OK");
    EXPECT_EQ(dialog.SpeedButton1->geometry(), QRect(270, 169, 100, 25));
    EXPECT_EQ(dialog.SpeedButton1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(dialog.Copiarinformaestcnicas1->text(), "Copiar informações técnicas");
    EXPECT_EQ(dialog.Fechar1->text().section('\t', 0, 0), "Fechar"); // the shortcut follows a tab
    EXPECT_TRUE(dialog.PopupMenu1->IsAttachedTo(dialog.Memo1));
    EXPECT_EQ(dialog.PopupMenu1->ItemForKey(QKeySequence(Qt::Key_Return)), dialog.Fechar1);
    // The pictures: the frame is light blue, the band blue, the disc dark blue.
    const QImage background = dialog.Image1->pixmap().toImage();
    EXPECT_GT(background.pixelColor(1, 100).blue(), 200);
    EXPECT_EQ(background.pixelColor(300, 100), QColor(Qt::white));
    EXPECT_LT(background.pixelColor(75, 150).red(), 60);
    const QImage icon = dialog.Image2->pixmap().toImage();
    EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(icon.pixelColor(24, 37), QColor(Qt::white)); // the dot
    EXPECT_LT(icon.pixelColor(10, 30).red(), 80);
}

struct OrdinaryCase {
    const char *name;
    const char *raw;
    const char *shown; // Memo1, lines separated by CR LF
};

TEST_F(ErrorDialogTest, AnOrdinaryErrorShowsTheDatabasesUserTextAndKeepsTheRawMessage) {
    const OrdinaryCase cases[] = {
        {"registered code",
         "General SQL error.\nORA-00001: unique constraint (ZOVIR_ARI.PK_EMPRESA) violated",
         "Já existe uma empresa com este código."},
        {"library conversion", "'51O2' is not a valid integer value",
         "\"51O2\" não é um número inteiro válido. Corrija o valor e tente novamente."},
        {"two lines", "ORA-20050: Primeira linha\nSegunda linha",
         "Primeira linha\r\nSegunda linha"},
        {"null translation", "General SQL error.", ""},
        {"lower-case accounting word", "Falha ctb_online no lote 7", "Falha ctb_online no lote 7"},
    };
    for (const OrdinaryCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::string shown = "<not shown>";
        bool okVisible = false;
        WhenShown([&](QWidget *w) {
            shown = dialog.MemoText();
            okVisible = w == &dialog && dialog.SpeedButton1->isVisible();
        });
        const std::size_t before = script.Windows().size();
        Raise(c.raw);
        EXPECT_EQ(script.Windows().size(), before + 1);
        EXPECT_EQ(script.Windows().back(), "F_Erro");
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(okVisible);
        EXPECT_EQ(dialog.sMensagemTecnica, c.raw);
    }
    EXPECT_TRUE(script.Messages().empty());
}

TEST_F(ErrorDialogTest, CopyPutsBothTextsOnTheClipboardLineByLine) {
    WhenShown([&](QWidget *) { dialog.Copiarinformaestcnicas1->trigger(); });
    Raise("ORA-20050: Primeira linha\nSegunda linha");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "****** Mensagem Exibida ******\r\n"
              "Primeira linha\r\n"
              "Segunda linha\r\n"
              "\r\n"
              "****** Mensagem Técnica ******\r\n"
              "ORA-20050: Primeira linha\nSegunda linha\r\n");
}

TEST_F(ErrorDialogTest, EnterTheMenuOrTheButtonClosesTheDialogWithOk) {
    const std::vector<std::pair<const char *, std::function<void()>>> ways = {
        {"Enter in the memo", [&] { QTest::keyClick(dialog.Memo1, Qt::Key_Return); }},
        {"Fechar", [&] { dialog.Fechar1->trigger(); }},
        {"OK", [&] { QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton); }},
    };
    for (const auto &[name, close] : ways) {
        SCOPED_TRACE(name);
        bool focused = false, closed = false;
        WhenShown([&](QWidget *) {
            focused = dialog.focusWidget() == dialog.Memo1;
            close();
            closed = !dialog.isVisible();
        });
        Raise("Erro qualquer");
        EXPECT_TRUE(focused);
        EXPECT_TRUE(closed);
        EXPECT_EQ(dialog.ModalResult(), ui::mrOk);
    }
}

TEST_F(ErrorDialogTest, AnErrorWhileTheDialogShowsGoesToAPlainBoxAndTheNextOneToTheDialog) {
    WhenShown([&](QWidget *) { Raise("Falha ao copiar"); });
    Raise("Primeiro erro");
    EXPECT_EQ(Windows(script), std::vector<std::string>{"F_Erro"});
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].Text, "Falha ao copiar");
    EXPECT_EQ(script.Messages()[0].Type, ui::TMsgDlgType::mtError);
    EXPECT_EQ(dialog.sMensagemTecnica, "Primeiro erro");

    Raise("Segundo erro");
    EXPECT_EQ(Windows(script), (std::vector<std::string>{"F_Erro", "F_Erro"}));
    EXPECT_EQ(dialog.sMensagemTecnica, "Segundo erro");
}

TEST_F(ErrorDialogTest, ASilentAbortNeverReachesTheDialog) {
    ui::Dispatch([] { core::Abort(); });
    EXPECT_TRUE(script.Windows().empty());
    EXPECT_TRUE(script.Messages().empty());
}

TEST_F(ErrorDialogTest, WhenTheTranslationFailsTheRawMessageIsShownAndTheFailureKept) {
    session.reset(); // the connection is gone: "Data_Base" no longer answers
    std::string shown;
    WhenShown([&](QWidget *) { shown = dialog.MemoText(); });
    Raise("ORA-00001: unique constraint (ZOVIR_ARI.PK_EMPRESA) violated");
    EXPECT_EQ(Windows(script), std::vector<std::string>{"F_Erro"});
    EXPECT_EQ(shown, "ORA-00001: unique constraint (ZOVIR_ARI.PK_EMPRESA) violated");
    EXPECT_EQ(dialog.sMensagemTecnica.rfind(
                  "ORA-00001: unique constraint (ZOVIR_ARI.PK_EMPRESA) violated\r\n"
                  "Falha ao traduzir a mensagem: ",
                  0),
              0u)
        << dialog.sMensagemTecnica;
    EXPECT_GT(dialog.sMensagemTecnica.size(), 100u);
    EXPECT_TRUE(script.Messages().empty()); // no second box, no recursion
}

} // namespace
