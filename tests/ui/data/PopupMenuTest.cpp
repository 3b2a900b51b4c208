// Context-menu shortcuts: the nearest menu of the focused control wins, the key
// reaches no control, disabled items let the key through.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "QtTestEnvironment.h"
#include "core/Exceptions.h"
#include "ui/data/PopupMenu.h"

using namespace vazod;

namespace {

struct Window {
    QWidget form;
    QLineEdit *search = new QLineEdit(&form);
    QLineEdit *other = new QLineEdit(&form);
    ui::TPopupMenu *formMenu = new ui::TPopupMenu(&form, "PopupMenu1");
    ui::TPopupMenu *searchMenu = new ui::TPopupMenu(&form, "PopupMenu2");
    std::vector<std::string> ran;
    int returnPressed = 0;
    QAction *ok = nullptr;

    Window() {
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(search);
        layout->addWidget(other);
        formMenu->AddItem("Pesquisar1", "&Localizar", QKeySequence(Qt::Key_F3),
                          [this](QObject *) { ran.push_back("F3"); });
        ok = formMenu->AddItem("OK1", "OK", QKeySequence(Qt::Key_Return),
                               [this](QObject *) { ran.push_back("OK"); });
        searchMenu->AddItem("Localizar1", "Localizar", QKeySequence(Qt::Key_Return),
                            [this](QObject *) { ran.push_back("Localizar"); });
        formMenu->AttachTo(&form);
        searchMenu->AttachTo(search);
        QObject::connect(search, &QLineEdit::returnPressed, [this] { ++returnPressed; });
        QObject::connect(other, &QLineEdit::returnPressed, [this] { ++returnPressed; });
    }
};

TEST(PopupMenu, TheNearestMenuRunsItsItemOnceAndTheControlNeverSeesTheKey) {
    Window w;
    ASSERT_TRUE(vazod::test::ShowActive(w.form));
    w.search->setFocus();
    QTest::keyClick(w.search, Qt::Key_Return);
    QTest::keyClick(w.search, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(w.search, Qt::Key_F3); // only the window's menu has F3
    w.other->setFocus();
    QTest::keyClick(w.other, Qt::Key_Return);
    EXPECT_EQ(w.ran, (std::vector<std::string>{"Localizar", "Localizar", "F3", "OK"}));
    EXPECT_EQ(w.returnPressed, 0);
}

TEST(PopupMenu, DisabledItemsLetTheKeyThroughAndErrorsStayInTheItem) {
    Window w;
    ASSERT_TRUE(vazod::test::ShowActive(w.form));
    w.ok->setEnabled(false);
    w.other->setFocus();
    QTest::keyClick(w.other, Qt::Key_Return);
    EXPECT_TRUE(w.ran.empty());
    EXPECT_EQ(w.returnPressed, 1);

    auto *failing = w.formMenu->AddItem("Falha", "Falha", QKeySequence(Qt::Key_F5),
                                        [](QObject *) { throw core::EAbort(); });
    QTest::keyClick(w.other, Qt::Key_F5); // a silent abort ends in the item's dispatch
    EXPECT_TRUE(failing->text().endsWith("\tF5"));
    EXPECT_TRUE(w.ok->text().endsWith("\tEnter"));
}

} // namespace
