/*
 * Ties one cursor override and one label to an object's life, and lets a zero-delay timer end them
 * earlier, once events are processed again.
 */
#include "forms/WaitStatus.h"

#include <QApplication>
#include <QTimer>

namespace vazod::saidas {

TWaitStatus::TWaitStatus(QWidget *form, const std::string &text)
    : label_(new QLabel(QString::fromStdString(text), form)) {
    label_->setObjectName("L_Aguarde");
    QFont bold = label_->font();
    bold.setBold(true);
    label_->setFont(bold);
    label_->adjustSize();
    label_->move(form->width() - label_->width() - 12, 20);
    label_->show();
    label_->repaint(); // the work that follows keeps the window from painting
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TWaitStatus::~TWaitStatus() {
    self_.reset();
    Release();
}

void TWaitStatus::Release() {
    // The override cursor was pushed once and must be popped once, so a second call stops here.
    // The QPointer reads null if the form has already deleted the label.
    if (!active_) return;
    active_ = false;
    QApplication::restoreOverrideCursor();
    delete label_.data();
}

void TWaitStatus::ReleaseWhenAWindowRuns() {
    self_ = std::make_shared<TWaitStatus *>(this);
    // The lambda holds a weak_ptr, so after the destructor resets self_ it does nothing.
    QTimer::singleShot(0, qApp, [self = std::weak_ptr<TWaitStatus *>(self_)] {
        if (const auto alive = self.lock()) (*alive)->Release();
    });
}

} // namespace vazod::saidas
