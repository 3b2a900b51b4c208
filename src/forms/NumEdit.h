#pragma once
// TNumEdit: a single-line edit for one number.
//
// Focused, the user edits a plain fixed-point text that the key filter keeps well
// formed (digits, one decimal separator, a leading minus, at most Decimals digits
// behind the separator). Unfocused, the control paints the value itself, fixed or
// grouped, in its alignment. Leaving it runs the optional range check, which keeps
// the focus in the control when it fails. The text is the only state: Value is read
// from it every time.

#include <string>

#include <QLineEdit>

#include "ui/Form.h"

namespace vazod::saidas {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TNumEdit : public QLineEdit {
  public:
    explicit TNumEdit(QWidget *parent = nullptr, const char *name = "NumEdit");
    ~TNumEdit() override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    int Decimals() const { return FDecimals; }
    void SetDecimals(int value);
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value) { FMinValue = value; }
    bool ShowSeparator() const { return FShowSeparator; }
    void SetShowSeparator(bool value);
    double Value() const { return GetValue(); }
    void SetValue(double value);

    // Raised when the range check fails (otherwise the default beep).
    ui::TNotifyEvent OnOutOfRange;
    // Inherited events of the edit.
    ui::TKeyPressEvent OnKeyPress;
    ui::TNotifyEvent OnEnter;
    ui::TNotifyEvent OnExit;

    // The text painted while unfocused: grouped or fixed form of Value.
    std::string DisplayText() const;
    // The text's width limit: true when `text` fits the visible width.
    bool FitsVisibleWidth(const QString &text) const;

    // Runs the key filter on one typed character, as a key press does: returns the
    // character the edit then receives (0 when swallowed). Public for the forms'
    // tests and for synthetic input.
    QChar FilterKey(QChar key);

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    double GetValue() const;
    std::string FixedForm(double value) const;
    bool RangeCheckPasses() const;
    int CaretPosition() const;
    bool AllSelected() const;
    QRect TextLineRect() const;

    TAlignment FAlignment = TAlignment::taRightJustify;
    int FDecimals = 2;
    double FMaxValue = 0;
    double FMinValue = 0;
    bool FShowSeparator = true;
    bool enteredByClick_ = false;
    class WidthLimit;
    WidthLimit *widthLimit_;
};

// Reads a number as TNumEdit does: digits and the first decimal separator of
// `text` count, everything else is skipped; a leading '-' negates a non-zero number.
double NumEditValue(const std::string &text, char decimalSeparator);

} // namespace vazod::saidas
