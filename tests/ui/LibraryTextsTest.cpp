// The library's own texts follow the main dispatcher's language: message-box
// captions, the grids' texts and Qt's own translations (the print dialog).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPrintDialog>

#include "QtTestEnvironment.h"
#include "i18n/GridLocalizer.h"
#include "i18n/LangDispatcher.h"
#include "i18n/LibraryTexts.h"
#include "ui/Dialogs.h"
#include "ui/PrintDialog.h"

using namespace vazod;

namespace {

// Registers a main dispatcher for one test and leaves English behind.
struct MainDispatcher {
    i18n::TsiLangDispatcher dispatcher;
    MainDispatcher() { i18n::SetMainDispatcher(&dispatcher); }
    ~MainDispatcher() {
        dispatcher.SetActiveLanguage(3);
        i18n::SetMainDispatcher(nullptr);
    }
};

// The texts of the buttons and tabs a print dialog shows.
QStringList PrintDialogTexts() {
    QStringList texts;
    ui::DialogScript script;
    script.OnNextWindow([&](QWidget *w) {
        texts << w->windowTitle();
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->isVisible()) texts << b->text().remove('&');
        w->close();
    });
    ui::TPrintDialog dialog(nullptr, "PrintDialog1", ui::TPrintDialog::poPageNums);
    dialog.Execute();
    return texts;
}

TEST(LibraryTexts, FollowTheMainDispatchersLanguage) {
    struct Case {
        int language;
        const char *warning, *error, *no, *noData;
        bool qtTranslation;
    };
    const Case cases[] = {
        {1, "Aviso", "Erro", "&Não", "<Nenhum dado para exibir>", true},
        {2, "Advertencia", "Error", "&No", "<No hay datos para mostrar>", true},
        {3, "Warning", "Error", "&No", "<No data to display>", false},
    };
    MainDispatcher main;
    // Registering the dispatcher takes its language (Portuguese) at once.
    EXPECT_EQ(i18n::LibraryLanguage(), 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        main.dispatcher.SetActiveLanguage(c.language);
        EXPECT_EQ(ui::MsgDlgTexts().Captions[0], c.warning);
        EXPECT_EQ(ui::MsgDlgTexts().Captions[1], c.error);
        EXPECT_EQ(ui::MsgDlgTexts().Buttons[1], c.no);
        EXPECT_EQ(i18n::GridText("GridNoDataInfo"), c.noData);
        EXPECT_EQ(i18n::QtTranslationInstalled(), c.qtTranslation);
    }
    main.dispatcher.SetActiveLanguage(9); // no such language: nothing changes
    EXPECT_EQ(i18n::LibraryLanguage(), 3);
    // Unregistered (the library going), Qt's catalogues leave the application.
    main.dispatcher.SetActiveLanguage(1);
    EXPECT_TRUE(i18n::QtTranslationInstalled());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
    i18n::SetMainDispatcher(nullptr);
    EXPECT_FALSE(i18n::QtTranslationInstalled());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

TEST(LibraryTexts, ABoxShowsTheCaptionOfTheSessionLanguage) {
    MainDispatcher main;
    ui::DialogScript script;
    ui::MessageDlg("Informe o número do livro.", ui::TMsgDlgType::mtWarning,
                   {ui::TMsgDlgBtn::mbOK});
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].Caption, "Aviso");
}

TEST(LibraryTexts, ThePrintDialogSpeaksPortuguese) {
    MainDispatcher main;
    const QStringList texts = PrintDialogTexts();
    EXPECT_TRUE(texts.contains("Imprimir")) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains("Cancelar")) << texts.join("|").toStdString();
    EXPECT_FALSE(texts.contains("Cancel")) << texts.join("|").toStdString();
    main.dispatcher.SetActiveLanguage(3);
    EXPECT_TRUE(PrintDialogTexts().contains("Cancel"));
}

} // namespace
