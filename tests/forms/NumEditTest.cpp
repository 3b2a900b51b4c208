// TNumEdit: the value rule, the key filter, painting, range check, mouse and width.
#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "QtTestEnvironment.h"
#include "forms/NumEdit.h"
#include "ui/Beep.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

using namespace vazod;
using saidas::TAlignment;
using saidas::TNumEdit;

namespace {

// A window with the edit and a plain field to move the focus to.
class NumEditTest : public ::testing::Test {
  protected:
    // The fixture leaves the edit holding the focus in an active window. Both conditions are
    // asserted because the leave, entry and selection checks below depend on real focus changes.
    void SetUp() override {
        window.resize(300, 120);
        other = new QLineEdit(&window);
        other->setObjectName("edtOutro");
        other->setGeometry(10, 10, 120, 24);
        // The parent window owns both child widgets, so the raw pointers are never deleted here.
        // TextEqualToTheControlsNameReadsAsZero uses this same object name as text, so change the
        // two together.
        edit = new TNumEdit(&window, "edtNumero");
        edit->setGeometry(10, 50, 160, 24);
        ASSERT_TRUE(test::ShowActive(window));
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
    }

    // Sends one typed character (WM_CHAR-like: the key event carries the text).
    void Type(QChar c) {
        // For ASCII letters and digits the Qt key code equals the upper-case character code, so
        // 'a' (97) becomes 65, which is Qt::Key_A. Backspace has a key code of its own.
        int key = c.unicode() == 8 ? int(Qt::Key_Backspace) : int(c.toUpper().unicode());
        // Character 3 is what Ctrl+C produces as text. It has no upper-case form, so its key must
        // be set by hand.
        if (c.unicode() == 3) key = Qt::Key_C;
        // Control characters other than backspace arrive with Ctrl held, as from a real keyboard.
        const Qt::KeyboardModifiers mods =
            c.unicode() < 32 && c.unicode() != 8 ? Qt::ControlModifier : Qt::NoModifier;
        // sendEvent delivers synchronously and takes no ownership, so the event can live on the
        // stack and the result can be checked as soon as Type returns.
        QKeyEvent press(QEvent::KeyPress, key, mods, QString(c));
        QApplication::sendEvent(edit, &press);
    }

    ui::TForm window;
    QLineEdit *other = nullptr;
    TNumEdit *edit = nullptr;
};

// One row of the key filter table: the state before the key, the key, then the text, caret and
// beep expected after it.
struct KeyCase {
    const char *what;
    const char *text;
    int caret;     // caret position, or selection start when selLength > 0
    int selLength; // -1 selects the whole text
    int decimals;
    char16_t key;
    const char *expectText;
    int expectCaret;
    bool beeps;
};

// Two rows traced. In "12,34" with the caret at 4, typing 5 gives "12,354"; only two decimals fit,
// so the old 4 drops out, leaving "12,35" with the caret at 5. In "1234" with the caret at 1, a
// comma gives "1,234", which is cut to "1,23". A refused key leaves both text and caret as they
// were.
const KeyCase kKeyCases[] = {
    {"full stop becomes the decimal separator", "1234", 4, 0, 2, u'.', "1234,", 5, false},
    {"Decimals 0: comma beeps", "12", 2, 0, 0, u',', "12", 2, true},
    {"Decimals 0: full stop beeps", "12", 2, 0, 0, u'.', "12", 2, true},
    {"full decimals, caret at the end: a digit beeps", "12,34", 5, 0, 2, u'5', "12,34", 5, true},
    {"full decimals, caret inside: last decimal pushed out", "12,34", 4, 0, 2, u'5', "12,35", 5,
     false},
    {"backspace at the end deletes one character", "12,34", 5, 0, 2, u'\b', "12,3", 4, false},
    {"backspace inside deletes the one before the caret", "12,34", 4, 0, 2, u'\b', "12,4", 3,
     false},
    {"second separator jumps behind the first", "12,34", 1, 0, 2, u',', "12,34", 3, false},
    {"separator cuts the text to Decimals behind it", "1234", 1, 0, 2, u',', "1,23", 2, false},
    {"separator with room needs no cut", "1234", 2, 0, 2, u'.', "12,34", 3, false},
    {"minus on a positive value keeps the caret on its digit", "12,5", 1, 0, 2, u'-', "-12,5", 2,
     false},
    {"minus on a negative value removes the sign", "-12,5", 2, 0, 2, u'-', "12,5", 1, false},
    {"minus at position 0 of a negative value", "-12,5", 0, 0, 2, u'-', "12,5", 0, false},
    {"minus on zero does nothing", "0,00", 1, 0, 2, u'-', "0,00", 1, false},
    {"minus with everything selected types a lone minus", "12,5", 0, -1, 2, u'-', "-", 1, false},
    {"minus into an empty text", "", 0, 0, 2, u'-', "-", 1, false},
    {"nothing goes in front of the minus sign", "-12,5", 0, 0, 2, u'7', "-12,5", 0, true},
    // Found by fuzz_numedit: "-0" and "-" read as 0, and the text became ",-0".
    {"nothing goes in front of the minus of minus zero", "-0", 0, 0, 2, u',', "-0", 0, true},
    {"nothing goes in front of a lone minus", "-", 0, 0, 2, u'5', "-", 0, true},
    {"a selection in front of the minus may be replaced", "-12,5", 0, -1, 2, u'7', "7", 1, false},
    {"letters beep", "12", 2, 0, 2, u'a', "12", 2, true},
    {"a blank beeps", "12", 2, 0, 2, u' ', "12", 2, true},
    {"copy never costs the last decimal", "12,34", 4, 0, 2, u'\x03', "12,34", 4, false},
    {"separator over everything selected replaces it", "12,34", 0, -1, 2, u',', ",", 1, false},
    {"a digit in the integer part with full decimals", "12,34", 1, 0, 2, u'9', "192,34", 2, false},
    {"three decimals allowed with Decimals 3", "1,23", 4, 0, 3, u'4', "1,234", 5, false},
};

TEST_F(NumEditTest, KeyFilterCases) {
    for (const KeyCase &c : kKeyCases) {
        SCOPED_TRACE(c.what);
        // Decimals must be set before the text, because SetDecimals rewrites the current text in
        // its fixed form and would otherwise alter the input of the case.
        edit->SetDecimals(c.decimals);
        edit->setText(QString::fromUtf8(c.text));
        // All rows share one control, so each must place its own caret or selection; nothing may
        // carry over from the previous row.
        if (c.selLength < 0)
            edit->selectAll();
        else if (c.selLength > 0)
            edit->setSelection(c.caret, c.selLength);
        else
            edit->setCursorPosition(c.caret);
        // The beep counter keeps running across rows, so only its increase is compared.
        const int beeps = ui::BeepCount();
        Type(QChar(c.key));
        EXPECT_EQ(edit->text().toStdString(), c.expectText);
        EXPECT_EQ(edit->cursorPosition(), c.expectCaret);
        EXPECT_EQ(ui::BeepCount() - beeps, c.beeps ? 1 : 0);
    }
}

TEST_F(NumEditTest, TypedValueIsShownGroupedWhenLeftAndFixedWhenEnteredAgain) {
    edit->SetDecimals(2);
    // With everything selected, the first digit replaces the existing text instead of being
    // inserted into it.
    edit->selectAll();
    for (QChar c : QString("1234.5"))
        Type(c);
    EXPECT_EQ(edit->text(), "1234,5");
    other->setFocus();
    EXPECT_EQ(edit->Value(), 1234.5);
    EXPECT_EQ(edit->text(), "1234,5"); // leaving paints, it does not rewrite the text
    // Grouping belongs to DisplayText alone; the edit text stays ungrouped.
    EXPECT_EQ(edit->DisplayText(), "1.234,50");
    edit->SetShowSeparator(false);
    EXPECT_EQ(edit->DisplayText(), "1234,50");
    // Entering rewrites the text from the value with all its decimals, so "1234,5" becomes
    // "1234,50", and selects it.
    edit->setFocus();
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");
}

TEST_F(NumEditTest, SetValueAndDecimalsWriteTheFixedForm) {
    edit->SetValue(-1234.5);
    EXPECT_EQ(edit->text(), "-1234,50");
    EXPECT_EQ(edit->selectedText(), "-1234,50"); // focused: all selected
    // -1234.5 lies exactly between two integers. Rounding to even would give -1234, so this value
    // tells the two rules apart.
    edit->SetDecimals(0);
    EXPECT_EQ(edit->text(), "-1235"); // halves away from zero
    EXPECT_EQ(edit->DisplayText(), "-1.235");
    edit->SetDecimals(3);
    edit->SetValue(1234567.891);
    EXPECT_EQ(edit->DisplayText(), "1.234.567,891");
}

// The function needs no widget, only the text and the decimal separator. In "R$ 1.234,56"
// everything but digits and the first comma is skipped, giving 1234.56. A minus counts only as the
// very first character: "12-3" reads as 123 and " -7" as 7, while "--3" is -3.
TEST(NumEditValueRule, ReadsDigitsAndTheFirstSeparatorOnly) {
    struct {
        const char *text;
        double value;
    } cases[] = {
        {"R$ 1.234,56", 1234.56},
        {"12-3", 123},
        {"-", 0},
        {"", 0},
        {"-0,5", -0.5},
        {"12,", 12},
        {"1,2,3", 1.23},
        {"-12,50", -12.5},
        {"abc", 0},
        {" -7", 7},
        {",5", 0.5},
        {"--3", -3},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(saidas::NumEditValue(c.text, ','), c.value) << c.text;
    // 400 nines exceed the largest double, about 1.8e308, so the result overflows to infinity.
    EXPECT_EQ(saidas::NumEditValue(std::string(400, '9'), ','), HUGE_VAL);
}

TEST_F(NumEditTest, TextEqualToTheControlsNameReadsAsZero) {
    // The name holds no digits, which the value rule also reads as 0.
    edit->setText("edtNumero");
    EXPECT_EQ(edit->Value(), 0);
}

TEST_F(NumEditTest, RangeCheckKeepsTheFocusAndRaisesOnOutOfRange) {
    int outOfRange = 0, exits = 0;
    QObject *sender = nullptr;
    edit->OnOutOfRange = [&](QObject *s) {
        ++outOfRange;
        sender = s;
    };
    edit->OnExit = [&](QObject *) { ++exits; };
    edit->SetMinValue(1);
    // The check is off only when both bounds are 0. Here the minimum is 1, so 5 passes the lower
    // bound but fails the upper one.
    edit->SetMaxValue(0); // 0 is a real upper bound: every value fails
    edit->SetValue(5);
    // The check runs when the focus leaves. On failure the edit has the focus back before this
    // call returns, and OnExit is not raised.
    other->setFocus();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(sender, edit);
    EXPECT_EQ(exits, 0);

    edit->SetMinValue(0);
    edit->SetMaxValue(10);
    // A minimum of 0 is enforced too, because the maximum is not 0.
    edit->SetValue(-1);
    other->setFocus();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(outOfRange, 2);
    // The bounds are inclusive: 10 passes with a maximum of 10.
    edit->SetValue(10);
    other->setFocus();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exits, 1);
}

TEST_F(NumEditTest, RangeCheckWithoutHandlerBeepsAndBothBoundsZeroAlwaysPass) {
    edit->SetValue(-99);
    other->setFocus();
    EXPECT_TRUE(other->hasFocus()); // 0 and 0: no check
    edit->setFocus();
    // Setting one bound switches the check on, and -99 now lies below the minimum of 0.
    edit->SetMaxValue(10);
    const int beeps = ui::BeepCount();
    other->setFocus();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(ui::BeepCount() - beeps, 1);
}

TEST_F(NumEditTest, ClickIntoTheUnfocusedControlSelectsAll) {
    edit->SetValue(1234.5);
    other->setFocus();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(20, edit->height() / 2));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "1234,50");
    // A click into the focused control only places the caret.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 8, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());
}

// A validation message, then the focus sent back to the field: what is typed next
// replaces the value (7 into -12 gives 7, not -127). Ctrl+A selects all too.
TEST_F(NumEditTest, EnteringAfterAMessageOrCtrlASelectsAll) {
    edit->SetDecimals(0);
    edit->SetValue(-12);
    edit->setFocus();
    // Moves the caret to the end and drops the selection, so a selection found later must come
    // from the entry itself.
    edit->end(false);
    ASSERT_FALSE(edit->hasSelectedText());
    {
        ui::DialogScript script;
        // The callback must be registered before MessageDlg, which blocks until the box is closed.
        script.OnNextWindow([](QWidget *box) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(box));
            box->close();
        });
        ui::MessageDlg("Informe o número do livro.", ui::TMsgDlgType::mtWarning,
                       {ui::TMsgDlgBtn::mbOK});
    }
    // The main window must be active again before the focus call, or the entry would not be a real
    // one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.SetActiveControl(edit); // the message's focus call
    EXPECT_EQ(edit->selectedText(), "-12");
    Type(u'7');
    EXPECT_EQ(edit->text(), "7");

    edit->end(false);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), "7");
    // Entered from another field by a focus call, the text is selected as well.
    other->setFocus();
    window.SetActiveControl(edit);
    EXPECT_EQ(edit->selectedText(), "7");
}

TEST_F(NumEditTest, TypingStopsAtTheVisibleWidth) {
    // A narrow control makes the width limit bite well before 30 digits.
    edit->setGeometry(10, 50, 60, 24);
    edit->SetDecimals(0);
    edit->selectAll();
    const int beeps = ui::BeepCount();
    // The keys run through 1 to 9 and start again, so zero is never typed.
    for (int i = 0; i < 30; ++i)
        Type(QChar(u'0' + (i % 9) + 1));
    const QString typed = edit->text();
    EXPECT_LT(typed.size(), 30);
    EXPECT_TRUE(edit->FitsVisibleWidth(typed));
    EXPECT_FALSE(edit->FitsVisibleWidth(typed + "9"));
    // Each refused digit beeps once, so accepted digits and beeps add up to 30.
    EXPECT_EQ(ui::BeepCount() - beeps, 30 - typed.size());
    Type(u'\b'); // deleting is always possible
    EXPECT_EQ(edit->text().size(), typed.size() - 1);
}

// Columns of the unfocused control's painting that hold text pixels.
std::pair<int, int> InkColumns(TNumEdit &edit) {
    const QImage image = edit.grab().toImage();
    // If no dark pixel is found the result is {width, -1}, which callers can recognise by the
    // negative last column.
    int first = image.width(), last = -1;
    // The margins of 3 columns and 4 rows keep the frame from being counted as text.
    for (int x = 3; x < image.width() - 3; ++x)
        for (int y = 4; y < image.height() - 4; ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST_F(NumEditTest, UnfocusedPaintingFollowsTheAlignment) {
    edit->SetValue(7);
    other->setFocus();
    const int w = edit->width();
    auto [rightFirst, rightLast] = InkColumns(*edit);
    ASSERT_GE(rightLast, 0);
    EXPECT_GT(rightFirst, w / 2);
    EXPECT_GE(rightLast, w - 8);
    edit->SetAlignment(TAlignment::taLeftJustify);
    auto [leftFirst, leftLast] = InkColumns(*edit);
    EXPECT_LE(leftFirst, 8);
    EXPECT_LT(leftLast, w / 2);
    edit->SetAlignment(TAlignment::taCenter);
    auto [centreFirst, centreLast] = InkColumns(*edit);
    // The tolerance allows for the uneven blank space around the glyph.
    EXPECT_NEAR((centreFirst + centreLast) / 2.0, w / 2.0, 3);
}

TEST_F(NumEditTest, UnfocusedTextStandsWhereTheFocusedEditShowsIt) {
    for (TAlignment alignment :
         {TAlignment::taRightJustify, TAlignment::taLeftJustify, TAlignment::taCenter}) {
        edit->SetAlignment(alignment);
        edit->setFocus();
        edit->SetValue(12.5); // below 1000: fixed and grouped forms are the same
        // The caret stands away from the edge the comparison looks at.
        const bool right = alignment != TAlignment::taLeftJustify;
        // Placing the caret also clears the selection that SetValue made, whose highlight could
        // count as ink.
        edit->setCursorPosition(right ? 0 : edit->text().size());
        const auto focused = InkColumns(*edit);
        other->setFocus();
        const auto unfocused = InkColumns(*edit);
        // Right-aligned and centred text is compared by its last column, left-aligned text by its
        // first, always the side without the caret.
        if (right) {
            EXPECT_EQ(unfocused.second, focused.second);
        } else {
            EXPECT_EQ(unfocused.first, focused.first);
        }
    }
}

} // namespace
