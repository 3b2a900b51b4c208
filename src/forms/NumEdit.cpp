#include "forms/NumEdit.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include "core/FormatFloat.h"
#include "core/FormatSettings.h"
#include "ui/Beep.h"
#include "ui/Dispatch.h"

namespace vazod::saidas {

namespace {

// QLineEdit's own margins around the text line (qlineedit_p.h).
constexpr int kHorizontalMargin = 2;

QChar DecimalSeparator() {
    return QChar::fromLatin1(core::LibrarySettings().DecimalSeparator);
}

// Copy, backspace, paste and cut: keys that edit without typing a character.
bool IsEditingKey(QChar key) {
    return key.unicode() == 3 || key.unicode() == 8 || key.unicode() == 22 || key.unicode() == 24;
}

bool IsAllowedKey(QChar key) {
    return IsEditingKey(key) || key == u',' || key == u'-' || key == u'.' ||
           key == DecimalSeparator() || (key >= u'0' && key <= u'9');
}

Qt::Alignment QtAlignment(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::taLeftJustify: return Qt::AlignLeft | Qt::AlignVCenter;
    case TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TAlignment::taRightJustify: break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

// Focus that comes and goes with the whole window (another window activated, a
// context menu) is no change of the active control: no entering, no leaving.
bool ChangesActiveControl(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

// Refuses an edit that would make the text wider than the visible width, the way
// an edit window without automatic horizontal scrolling does.
class TNumEdit::WidthLimit : public QValidator {
  public:
    explicit WidthLimit(TNumEdit *edit) : QValidator(edit), edit_(edit) {}
    State validate(QString &input, int &) const override {
        if (edit_->FitsVisibleWidth(input)) return Acceptable;
        refused = true;
        return Invalid;
    }
    mutable bool refused = false;

  private:
    TNumEdit *edit_;
};

double NumEditValue(const std::string &text, char decimalSeparator) {
    std::string digits = "0";
    bool hasSeparator = false;
    for (char c : text) {
        if (c == decimalSeparator) {
            if (!hasSeparator) digits += '.';
            hasSeparator = true;
        } else if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    std::string number = digits;
    if (number.back() == '.') number.pop_back(); // "12," reads as 12
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) value = HUGE_VAL;
    if (digits != "0" && !text.empty() && text[0] == '-') value = -value;
    return value;
}

TNumEdit::TNumEdit(QWidget *parent, const char *name)
    : QLineEdit(parent), widthLimit_(new WidthLimit(this)) {
    setObjectName(name);
    setValidator(widthLimit_);
    QLineEdit::setAlignment(QtAlignment(FAlignment));
    SetDecimals(2);
}

TNumEdit::~TNumEdit() = default;

void TNumEdit::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    QLineEdit::setAlignment(QtAlignment(value));
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::SetDecimals(int value) {
    const double current = GetValue();
    FDecimals = std::clamp(value, 0, 255);
    setText(QString::fromStdString(FixedForm(current)));
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::SetShowSeparator(bool value) {
    if (value == FShowSeparator) return;
    FShowSeparator = value;
    update();
}

void TNumEdit::SetValue(double value) {
    setText(QString::fromStdString(FixedForm(value)));
    if (hasFocus()) selectAll();
    update();
}

double TNumEdit::GetValue() const {
    if (text() == objectName()) return 0;
    return NumEditValue(text().toStdString(), core::LibrarySettings().DecimalSeparator);
}

std::string TNumEdit::FixedForm(double value) const {
    return core::FormatFixed(value, FDecimals);
}

std::string TNumEdit::DisplayText() const {
    const double value = GetValue();
    return FShowSeparator ? core::FormatGrouped(value, FDecimals) : FixedForm(value);
}

int TNumEdit::CaretPosition() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

bool TNumEdit::AllSelected() const {
    return selectedText().length() == text().length();
}

QChar TNumEdit::FilterKey(QChar key) {
    if (OnKeyPress) OnKeyPress(this, key);
    const QChar separator = DecimalSeparator();
    auto beep = [&key] {
        ui::Beep();
        key = QChar();
    };

    // Character check.
    if (!key.isNull()) {
        if (key == u',' || key == u'.') key = separator;
        if (!IsAllowedKey(key))
            beep();
        else if ((GetValue() < 0 || text().startsWith(u'-')) && CaretPosition() == 0 &&
                 !hasSelectedText() && key != u'-')
            beep(); // nothing goes in front of the minus sign (of "-0" and "-" too)
        else if (key == separator && FDecimals == 0)
            beep();
    }

    // Sign toggle: the caret stays on its digit. With everything selected the minus
    // is typed normally and replaces the text.
    if (key == u'-' && !AllSelected()) {
        const int caret = CaretPosition();
        const int oldLength = static_cast<int>(text().length());
        const double value = GetValue();
        if (value > 0)
            setText(u'-' + text());
        else if (value < 0)
            setText(text().mid(1));
        setCursorPosition(std::max(0, caret + static_cast<int>(text().length()) - oldLength));
        key = QChar();
    }

    // Decimal separator: jump behind an existing one, or cut the text so that at
    // most Decimals characters stand behind the new one.
    if (!key.isNull() && key == separator && !AllSelected()) {
        if (text().contains(separator)) {
            setCursorPosition(text().indexOf(separator) + 1);
            key = QChar();
        } else if (CaretPosition() + FDecimals < text().length()) {
            const int caret = CaretPosition();
            setText(text().left(caret + FDecimals));
            setCursorPosition(caret);
        }
    }

    // Decimal limit: a digit typed into full decimals pushes the last one out; at
    // the end of the text there is no room. Copy, paste and cut type nothing and are
    // left alone (they must not cost the last decimal).
    if (!key.isNull() && !IsEditingKey(key)) {
        const int p = text().indexOf(separator) + 1; // 1-based, 0 when absent
        const int caret = CaretPosition();
        if (p > 0 && caret >= p && text().length() - p >= FDecimals && !hasSelectedText()) {
            if (caret < text().length()) {
                setText(text().left(text().length() - 1));
                setCursorPosition(caret);
            } else {
                beep();
            }
        }
    }
    return key;
}

void TNumEdit::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::SelectAll)) { // Ctrl+A: its text is a control character
        selectAll();
        event->accept();
        return;
    }
    if (event->text().isEmpty()) { // no character: arrows, Delete, Home, ...
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar typed = event->text().at(0);
    QChar key;
    ui::Dispatch([&] { key = FilterKey(typed); });
    if (key.isNull()) {
        event->accept();
        return;
    }
    widthLimit_->refused = false;
    if (key == typed) {
        QLineEdit::keyPressEvent(event);
    } else {
        QKeyEvent replaced(QEvent::KeyPress, 0, event->modifiers(), QString(key));
        QLineEdit::keyPressEvent(&replaced);
    }
    if (widthLimit_->refused) ui::Beep();
}

bool TNumEdit::RangeCheckPasses() const {
    if (FMinValue == 0 && FMaxValue == 0) return true;
    const double value = GetValue();
    return FMinValue <= value && value <= FMaxValue;
}

void TNumEdit::focusInEvent(QFocusEvent *event) {
    if (!ChangesActiveControl(event->reason())) {
        QLineEdit::focusInEvent(event);
        // Back from a message box or another window: the whole text is selected, so
        // what is typed next replaces it (a message sends the user here to retype).
        if (event->reason() == Qt::ActiveWindowFocusReason) selectAll();
        return;
    }
    setText(QString::fromStdString(FixedForm(GetValue())));
    QLineEdit::focusInEvent(event);
    if (OnEnter) ui::Dispatch([this] { OnEnter(this); });
    selectAll();
    enteredByClick_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent *event) {
    if (!ChangesActiveControl(event->reason())) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    enteredByClick_ = false;
    if (!RangeCheckPasses()) {
        if (OnOutOfRange)
            ui::Dispatch([this] { OnOutOfRange(this); });
        else
            ui::Beep();
        selectAll();
        setFocus(Qt::OtherFocusReason); // no OnExit: the control is not left
        return;
    }
    update();
    QLineEdit::focusOutEvent(event);
    if (OnExit) ui::Dispatch([this] { OnExit(this); });
}

void TNumEdit::mousePressEvent(QMouseEvent *event) {
    // Qt gives the focus before the press arrives; a click that brought it selects all.
    const bool selectAfter = enteredByClick_;
    enteredByClick_ = false;
    QLineEdit::mousePressEvent(event);
    if (selectAfter) selectAll();
}

QRect TNumEdit::TextLineRect() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    r = r.marginsRemoved(textMargins());
    const int lineHeight = fontMetrics().height();
    const int top = r.y() + (r.height() - lineHeight + 1) / 2;
    return QRect(r.x() + kHorizontalMargin, top, r.width() - 2 * kHorizontalMargin, lineHeight);
}

bool TNumEdit::FitsVisibleWidth(const QString &candidate) const {
    // One pixel stays free for the caret.
    return fontMetrics().horizontalAdvance(candidate) <= TextLineRect().width() - 1;
}

void TNumEdit::paintEvent(QPaintEvent *event) {
    if (hasFocus()) { // the user sees and edits the raw text
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QString shown = QString::fromStdString(DisplayText());
    const QRect line = TextLineRect();
    // The placement QLineEdit gives its text (one pixel kept for the caret), so
    // nothing moves when the control is entered.
    const QFontMetrics fm = fontMetrics();
    const int widthUsed = fm.horizontalAdvance(shown) + 1;
    int x = line.left();
    if (FAlignment == TAlignment::taRightJustify)
        x = line.left() + line.width() - widthUsed - 1;
    else if (FAlignment == TAlignment::taCenter)
        x = line.left() + (line.width() - widthUsed) / 2;
    painter.setClipRect(style()->subElementRect(QStyle::SE_LineEditContents, &panel, this));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(QPoint(x, line.top() + fm.ascent()), shown);
}

} // namespace vazod::saidas
