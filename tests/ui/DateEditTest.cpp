// The date edit: what its Date reads from the masked text, and entering it selects
// the whole date whatever brought the focus, so what is typed replaces it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "QtTestEnvironment.h"
#include "core/DateTime.h"
#include "ui/DateEdit.h"

using namespace vazod;

namespace {

TEST(DateEdit, TheDateIsReadFromTheMaskedTextAndZeroWhenThereIsNone) {
    struct Case {
        const char *typed;
        bool hasDate;
        core::TDateTime date;
    };
    const Case cases[] = {
        {"", false, 0},
        {"29/02/2012", true, core::EncodeDate(2012, 2, 29)},
        {"31/02/2011", true, 0}, // not a day of the calendar
        {"15/1_/2011", true, core::EncodeDate(2011, 1, 15)},
        {"__/__/2011", true, 0},
    };
    ui::TcxDateEdit edit(nullptr, "dtedt");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        edit.setText(c.typed);
        EXPECT_EQ(edit.HasDate(), c.hasDate);
        EXPECT_EQ(edit.Date(), c.date);
    }
    edit.SetDate(core::EncodeDate(2026, 1, 31) + 0.75); // the time of day is dropped
    EXPECT_EQ(edit.text(), "31/01/2026");
    EXPECT_EQ(edit.Date(), core::EncodeDate(2026, 1, 31));
    edit.SetDate(0);
    EXPECT_FALSE(edit.HasDate());
}

TEST(DateEdit, EnteringItByTabOrByAClickSelectsTheWholeDate) {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *edit = new ui::TcxDateEdit(&window, "dtedt");
    layout->addWidget(before);
    layout->addWidget(edit);
    edit->SetDate(core::EncodeDate(2026, 3, 15));
    ASSERT_TRUE(test::ShowActive(window));

    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "15/03/2026");

    before->setFocus();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "15/03/2026") << "the click that brought the focus";
    QTest::keyClicks(edit, "01042026");
    EXPECT_EQ(edit->Date(), core::EncodeDate(2026, 4, 1));
}

} // namespace
