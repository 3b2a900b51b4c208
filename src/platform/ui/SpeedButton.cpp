/*
 * Draws and runs a flat button that behaves like a tool-bar speed button. The constructor fixes
 * the look and routes Qt's clicked signal through Dispatch to Click, which calls OnClick. Painting
 * is done entirely here, without the style, from the button's down, checked, hover and enabled
 * states.
 */
#include "ui/SpeedButton.h"

#include <QFont>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

#include "ui/Dispatch.h"

namespace vazod::ui {

TSpeedButton::TSpeedButton(QWidget *parent, const char *name) : QToolButton(parent) {
    setObjectName(name);
    setAutoRaise(true); // flat
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(12, 12));
    // "MS Sans Serif" height -11, bold, navy.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    f.setBold(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    setPalette(p);
    // Click itself lets errors through for callers in code; only this path from Qt needs the
    // wrapper.
    connect(this, &QToolButton::clicked, this, [this] { Dispatch([this] { Click(); }); });
}

std::string TSpeedButton::Caption() const {
    return text().toStdString();
}
void TSpeedButton::SetCaption(const std::string &caption) {
    setText(QString::fromStdString(caption));
}

std::string TSpeedButton::Hint() const {
    return toolTip().toStdString();
}
void TSpeedButton::SetHint(const std::string &hint) {
    setToolTip(QString::fromStdString(hint));
}

void TSpeedButton::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
}

void TSpeedButton::Click() {
    if (OnClick) OnClick(this);
}

void TSpeedButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // A checked button stays sunken just like one held down.
    const bool pressed = isDown() || isChecked();
    if (isEnabled() && (pressed || underMouse())) {
        qDrawShadePanel(&p, rect(), palette(), pressed, 1);
    }
    // Glyph and caption move one pixel right and down together, so the button seems to sink.
    const int shift = pressed ? 1 : 0;
    const QSize glyph = icon().isNull() ? QSize(0, 0) : iconSize();
    const int textHeight = text().isEmpty() ? 0 : fontMetrics().height();
    // With height 40, glyph 12 and text 14, top is (40 - 12 - 14) / 2 = 7 and the caption starts
    // at 19; pressed, they are 8 and 20. In a button too low for both, max keeps the glyph's top
    // edge visible.
    const int top = std::max(0, (height() - glyph.height() - textHeight) / 2) + shift;
    if (!icon().isNull()) {
        const QPixmap pixmap = icon().pixmap(glyph, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        p.drawPixmap((width() - glyph.width()) / 2 + shift, top, pixmap);
    }
    if (textHeight > 0) {
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::ButtonText));
        p.setFont(font());
        const QRect textRect(shift, top + glyph.height(), width(), textHeight);
        p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, text());
    }
}

QWidget *MakeToolDivider(QWidget *toolBar, const char *name, int left, int width, int height) {
    // The tool bar owns the divider and deletes it; the caller must not.
    auto *divider = new QWidget(toolBar);
    divider->setObjectName(name);
    divider->setGeometry(left, 0, width, height);
    return divider;
}

} // namespace vazod::ui
