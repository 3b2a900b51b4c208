// The language dispatcher and the windows' translation components.
#include <gtest/gtest.h>

#include <memory>

#include <QComboBox>
#include <QPushButton>

#include "QtTestEnvironment.h"
#include "i18n/LangDispatcher.h"
#include "i18n/siLang.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

using namespace vazod;
using i18n::TTextKind;

namespace {

// A window with a button and a combo box, translated by its own component.
struct TranslatedWindow {
    // Texts are listed in the dispatcher's language order: Portuguese, Spanish, English. They are
    // matched to widgets by object name, so the names set here and the keys given to AddText and
    // AddItems must agree.
    explicit TranslatedWindow(i18n::TsiLangDispatcher *dispatcher) {
        form.setObjectName("F_Teste");
        button = new QPushButton("&Sair", &form);
        button->setObjectName("B_Sair");
        combo = new QComboBox(&form);
        combo->setObjectName("cbOrdem");
        combo->addItems({"Data", "Número"});
        // Picks the second item, not the default first one, so a test can tell whether the choice
        // survives a change of item texts.
        combo->setCurrentIndex(1);
        lang = new i18n::TsiLang(&form, "siLang_F_Teste", "TF_Teste");
        lang->AddText("TF_Teste", TTextKind::Caption, {"Relatorio", "Reporte", "Report"});
        lang->AddText("B_Sair", TTextKind::Caption, {"&Sair", "&Salir", "E&xit"});
        lang->AddText("B_Sair", TTextKind::Hint,
                      {"Fechar a janela", "Cierre la ventana", "Close the window"});
        lang->AddItems("cbOrdem", {{"Data", "Número"}, {"Fecha", "Número"}, {"Date", "Number"}});
        // Linked last, when the widgets and texts are complete, because a window linked to a
        // dispatcher already set to another language must show that language at once.
        lang->SetDispatcher(dispatcher);
    }
    // Parent of the button and the combo box, which Qt deletes together with it; the raw pointers
    // below are therefore not deleted here.
    ui::TForm form;
    QPushButton *button;
    QComboBox *combo;
    i18n::TsiLang *lang;
};

TEST(LangDispatcher, NumbersLanguagesFromOneAndStartsInPortuguese) {
    i18n::TsiLangDispatcher d;
    EXPECT_EQ(d.NumOfLanguages(), 3);
    EXPECT_EQ(d.LangName(1), "Portuguese");
    EXPECT_EQ(d.LangName(2), "Spanish");
    EXPECT_EQ(d.LangName(3), "English");
    // A number past the last language gives an empty name, not an error.
    EXPECT_EQ(d.LangName(4), "");
    EXPECT_EQ(d.ActiveLanguage(), 1);
}

TEST(LangDispatcher, SwitchingLanguageChangesEveryLinkedWindowAtOnce) {
    i18n::TsiLangDispatcher d;
    TranslatedWindow a(&d), b(&d);
    d.SetActiveLanguage(2);
    for (TranslatedWindow *w : {&a, &b}) {
        EXPECT_EQ(w->form.windowTitle(), "Reporte");
        EXPECT_EQ(w->button->text(), "&Salir");
        EXPECT_EQ(w->button->toolTip(), "Cierre la ventana");
        EXPECT_EQ(w->combo->itemText(0), "Fecha");
        EXPECT_EQ(w->combo->currentIndex(), 1); // the choice survives new item texts
    }
    d.SetActiveLanguage(3);
    EXPECT_EQ(a.button->text(), "E&xit");
    // Asks the component itself for the text in the active language, without going through a
    // widget.
    EXPECT_EQ(a.lang->Text("B_Sair", TTextKind::Hint), "Close the window");
}

TEST(LangDispatcher, AWindowCreatedLaterStartsInTheActiveLanguage) {
    i18n::TsiLangDispatcher d;
    // The language is chosen before the window exists, so no change notice can reach it; it has to
    // take the language over when it is linked.
    d.SetActiveLanguage(3);
    TranslatedWindow later(&d);
    EXPECT_EQ(later.form.windowTitle(), "Report");
    EXPECT_EQ(later.lang->ActiveLanguage(), 3);
}

TEST(LangDispatcher, ALanguageTheComponentLacksLeavesTheTextsAsTheyAre) {
    i18n::TsiLangDispatcher d;
    TranslatedWindow w(&d);
    d.SetActiveLanguage(2);
    // The dispatcher accepts 7 although it has three languages. The component has no text for it
    // and keeps what it last showed, "&Salir", and does not fall back to the first language.
    d.SetActiveLanguage(7);
    EXPECT_EQ(d.ActiveLanguage(), 7);
    EXPECT_EQ(w.button->text(), "&Salir");
    d.SetActiveLanguage(0);
    EXPECT_EQ(w.button->text(), "&Salir");
}

TEST(LangDispatcher, MessageBoxTextsFollowTheLanguage) {
    // The message-box texts are shared by the whole program, so they are saved here and put back
    // at the end; otherwise later tests would see this test's captions.
    const ui::TMsgDlgTexts saved = ui::MsgDlgTexts();
    i18n::TsiLangDispatcher d;
    TranslatedWindow w(&d);
    // Starts from the English set and changes just the warning caption, which is enough to tell
    // which set is in use.
    ui::TMsgDlgTexts spanish = ui::TMsgDlgTexts::English();
    spanish.Captions[0] = "Advertencia";
    // One set per language in number order, so language 1 gets English texts here, and switching
    // back to it below must bring "Warning".
    w.lang->SetMessageTexts({ui::TMsgDlgTexts::English(), spanish, ui::TMsgDlgTexts::English()});
    d.SetActiveLanguage(2);
    ui::DialogScript script;
    ui::MessageDlg("x", ui::TMsgDlgType::mtWarning, {ui::TMsgDlgBtn::mbOK});
    EXPECT_EQ(script.Messages().back().Caption, "Advertencia");
    d.SetActiveLanguage(1);
    EXPECT_EQ(ui::MsgDlgTexts().Captions[0], "Warning");
    ui::MsgDlgTexts() = saved;
}

TEST(LangDispatcher, EitherSideMayGoFirst) {
    // Held by pointer so that the dispatcher can be destroyed while a window linked to it is still
    // alive.
    auto d = std::make_unique<i18n::TsiLangDispatcher>();
    { TranslatedWindow shortLived(d.get()); } // the component unlinks itself
    TranslatedWindow w(d.get());
    d.reset(); // the component forgets the dispatcher
    EXPECT_EQ(w.lang->Dispatcher(), nullptr);
    // Without a dispatcher the component can still be switched directly and goes on translating
    // its window.
    w.lang->SetActiveLanguage(3);
    EXPECT_EQ(w.button->text(), "E&xit");
}

} // namespace
