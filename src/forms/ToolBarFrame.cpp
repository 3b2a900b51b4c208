#include "forms/ToolBarFrame.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vazod::saidas {

namespace {

void PaintWhite(QWidget *w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QWidget *Part(QWidget *parent, const char *name, int height) {
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    w->setFixedHeight(height);
    PaintWhite(w);
    return w;
}

} // namespace

TToolBarPanel::TToolBarPanel(QWidget *form) : QWidget(form) {
    setObjectName("Panel_ToolBar");
    setFixedHeight(37);
    PaintWhite(this);
    Panel_TopToolBar = Part(this, "Panel_TopToolBar", 5);
    ToolBar1 = Part(this, "ToolBar1", 30);
    Bevel_Panel = new QFrame(this);
    Bevel_Panel->setObjectName("Bevel_Panel");
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setFixedHeight(2);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel_TopToolBar);
    column->addWidget(ToolBar1);
    column->addWidget(Bevel_Panel);

    auto *row = new QHBoxLayout(ToolBar1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

ui::TSpeedButton *TToolBarPanel::AddButton(const char *name, const char *caption, const char *hint,
                                           TToolGlyph glyph) {
    auto *button = new ui::TSpeedButton(ToolBar1, name);
    button->setFixedSize(65, 26);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->setIcon(ToolGlyph(glyph));
    button->setIconSize(QSize(12, 12));
    ToolBar1->layout()->addWidget(button);
    return button;
}

QWidget *TToolBarPanel::AddSpace(const char *name, int width, int height) {
    auto *space = new QWidget(ToolBar1);
    space->setObjectName(name);
    space->setFixedSize(width, height);
    ToolBar1->layout()->addWidget(space);
    return space;
}

QFrame *TToolBarPanel::AddDivider(const char *name) {
    auto *divider = new QFrame(ToolBar1);
    divider->setObjectName(name);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedSize(8, 22);
    ToolBar1->layout()->addWidget(divider);
    return divider;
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

QFont FormFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

} // namespace vazod::saidas
