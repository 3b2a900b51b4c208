#include "forms/ToolBarFrame.h"

#include <QApplication>
#include <QStyle>
#include <QVBoxLayout>

namespace vazod::saidas {

namespace {
constexpr int kStripHeight = 37;
constexpr int kButtonTop = 2; // 26-high buttons centred in the 30-high tool bar

void PaintWhite(QWidget *w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
} // namespace

TToolBarPanel::TToolBarPanel(QWidget *form) : QWidget(form) {
    setObjectName("Panel_ToolBar");
    setFixedHeight(kStripHeight);
    PaintWhite(this);
    Panel_TopToolBar = new QWidget(this);
    Panel_TopToolBar->setObjectName("Panel_TopToolBar");
    PaintWhite(Panel_TopToolBar);
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName("ToolBar1");
    PaintWhite(ToolBar1);
    Bevel_Panel = new QFrame(this);
    Bevel_Panel->setObjectName("Bevel_Panel");
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
}

void TToolBarPanel::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    Panel_TopToolBar->setGeometry(0, 0, width(), 5);
    ToolBar1->setGeometry(0, 5, width(), 30);
    Bevel_Panel->setGeometry(0, height() - 3, width(), 3);
}

TToolBarPanel *MakeToolBarFrame(QWidget *form) {
    auto *strip = new TToolBarPanel(form);
    // The layout places only the strip; the form's other controls keep the
    // positions of their stored definition.
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addStretch();
    return strip;
}

ui::TSpeedButton *MakeToolButton(QWidget *toolBar, const char *name, int left,
                                 const char *caption, const char *hint,
                                 QStyle::StandardPixmap glyph) {
    auto *button = new ui::TSpeedButton(toolBar, name);
    button->SetBounds(left, kButtonTop, 65, 26);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->setIcon(QApplication::style()->standardIcon(glyph));
    return button;
}

QFont FormFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

} // namespace vazod::saidas
