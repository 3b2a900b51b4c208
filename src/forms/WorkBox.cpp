#include "forms/WorkBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vazod::saidas {

TWorkBox::TWorkBox(QWidget *owner, const std::string &text)
    : QDialog(owner ? owner->window() : nullptr) {
    setObjectName("WorkBox");
    setWindowTitle(owner ? owner->window()->windowTitle() : QString());
    setWindowModality(Qt::ApplicationModal);
    text_ = new QLabel(QString::fromStdString(text), this);
    text_->setObjectName("WorkBoxText");
    cancel_ = new QPushButton("Cancelar", this);
    cancel_->setObjectName("WorkBoxCancel");
    // Enter moves between the window's fields: one pressed as the box shows must not
    // cancel the work. A click or Esc does.
    cancel_->setAutoDefault(false);
    cancel_->setFocusPolicy(Qt::NoFocus);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    // A framed panel: the box reads as one also where windows have no border.
    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 14, 16, 12);
    column->setSpacing(12);
    column->addWidget(text_);
    column->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    setMinimumWidth(340);
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

void TWorkBox::SetText(const std::string &text) {
    text_->setText(QString::fromStdString(text));
}

void TWorkBox::reject() {
    // Esc and closing the box come here too; the box stays until the work stops.
    if (cancelRequested_) return;
    cancelRequested_ = true;
    cancel_->setEnabled(false);
    cancel_->setText("Cancelando...");
    if (OnCancel) OnCancel();
}

} // namespace vazod::saidas
