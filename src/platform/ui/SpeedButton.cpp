#include "ui/SpeedButton.h"

#include <QFont>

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
    connect(this, &QToolButton::clicked, this, [this] { Dispatch([this] { Click(); }); });
}

std::string TSpeedButton::Caption() const { return text().toStdString(); }
void TSpeedButton::SetCaption(const std::string &caption) {
    setText(QString::fromStdString(caption));
}

std::string TSpeedButton::Hint() const { return toolTip().toStdString(); }
void TSpeedButton::SetHint(const std::string &hint) { setToolTip(QString::fromStdString(hint)); }

void TSpeedButton::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
}

void TSpeedButton::Click() {
    if (OnClick)
        OnClick(this);
}

QWidget *MakeToolDivider(QWidget *toolBar, const char *name, int left, int width, int height) {
    auto *divider = new QWidget(toolBar);
    divider->setObjectName(name);
    divider->setGeometry(left, 0, width, height);
    return divider;
}

} // namespace vazod::ui
