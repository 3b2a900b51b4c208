/*
 * Turns Qt's show, close and key events into the form's stored events. Handlers for these run
 * through Dispatch, so their errors stay out of Qt, while OnCreate is called directly so that
 * CreateForm can drop a form whose creation failed. Closing is decided in closeEvent, which keeps,
 * hides or frees the form. ShowModal, SetModalResult and closeEvent share modal_ and modalResult_,
 * and the result is read once RunModal returns. Key preview is an event filter on the whole
 * application that acts on this form's keys alone.
 */
#include "ui/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

#include "ui/Dialogs.h"
#include "ui/Dispatch.h"

namespace vazod::ui {

TForm::TForm(QWidget *parent) : QWidget(parent, Qt::Window) {
    // Key events go straight to the focused child, so a filter on the form itself would not see
    // them first.
    qApp->installEventFilter(this);
}

TForm::~TForm() {
    // qApp is null once the application object is gone, and a form may outlive it.
    if (qApp != nullptr) qApp->removeEventFilter(this);
}

std::string TForm::Caption() const {
    return windowTitle().toStdString();
}
void TForm::SetCaption(const std::string &caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    // Applies the current size again, so that the limits match the new style.
    SetClientSize(width(), height());
}

void TForm::SetBorderIcons(bool minimize, bool maximize) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimize) flags |= Qt::WindowMinimizeButtonHint;
    if (maximize) flags |= Qt::WindowMaximizeButtonHint;
    // Qt hides a visible window when its flags change, so it has to be shown again afterwards.
    setWindowFlags(flags);
}

void TForm::SetClientSize(int width, int height) {
    if (borderStyle_ == TBorderStyle::bsSingle) {
        setFixedSize(width, height);
        return;
    }
    // setFixedSize had set both limits; until they are lifted, resize would be held to the old
    // size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width, height);
}

void TForm::DoCreate() {
    if (created_) return;
    // Set before the handler runs, so neither a nested call nor one after a failure runs it twice.
    created_ = true;
    if (OnCreate) OnCreate(this);
}

void TForm::DoDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (OnDestroy) Dispatch([this] { OnDestroy(this); });
}

void TForm::Free() {
    // OnDestroy runs while the derived form is still whole. The form must come from new, and
    // nothing may touch it after this call.
    DoDestroy();
    delete this;
}

void TForm::Show() {
    show();
    raise();
    activateWindow();
}

int TForm::ShowModal() {
    modalResult_ = 0;
    // Must be set before RunModal, because SetModalResult and closeEvent test it while the form is
    // showing.
    modal_ = true;
    RunModal(this);
    modal_ = false;
    return modalResult_;
}

void TForm::Close() {
    close();
}

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    // hide() sends no close event, so this path does not ask OnCloseQuery or OnClose.
    if (modal_ && result != 0) hide();
}

QWidget *TForm::ActiveControl() const {
    QWidget *focused = QApplication::focusWidget();
    if (focused != nullptr && focused != this && focused->window() == this) return focused;
    // With the focus elsewhere, this is the child that would get it when the window is active
    // again.
    return focusWidget() != this ? focusWidget() : nullptr;
}

void TForm::SetActiveControl(QWidget *control) {
    if (control != nullptr) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget *focused = ActiveControl()) focused->clearFocus();
}

void TForm::SelectNext(bool forward) {
    // Qt's tab chain, starting at the form itself when nothing has the focus.
    focusNextPrevChild(forward);
}

bool TForm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress || !KeyPreview || !OnKeyPress || inPreview_) return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget == nullptr || widget->window() != this) return false;
    // Only the first delivery, to the focused control (or the form when none has
    // the focus); a key propagated to parents was already seen.
    QWidget *target = ActiveControl();
    if (widget != (target != nullptr ? target : this)) return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    // Arrows, function keys and the like carry no text and pass without a preview.
    if (keyEvent->text().isEmpty()) return false;
    const QChar original = keyEvent->text().at(0);
    QChar key = original;
    Dispatch([&] { OnKeyPress(this, key); });
    // An unchanged key goes on as usual and a null one is eaten. If the handler turns '.' into
    // ',', the control gets a new event with ','.
    if (key == original) return false;
    if (key.isNull()) return true;
    // The handler replaced the character: the control receives the new one.
    QKeyEvent replaced(QEvent::KeyPress, 0, keyEvent->modifiers(), QString(key));
    // Lets the new event pass this same filter without calling OnKeyPress again.
    inPreview_ = true;
    QCoreApplication::sendEvent(widget, &replaced);
    inPreview_ = false;
    return true;
}

void TForm::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The focused control shows its focus frame from the start, as it does after a
    // Tab: styles draw it only once the keyboard has moved the focus in the window.
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (!placed_ && CenterOnScreen && screen() != nullptr) {
        // Centred once only: a form the user has moved keeps its place when hidden and shown
        // again.
        placed_ = true;
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
    // A spontaneous event comes from the window system, for instance on restoring a minimized
    // window, and is no new showing.
    if (!event->spontaneous() && OnShow) Dispatch([this] { OnShow(this); });
}

void TForm::closeEvent(QCloseEvent *event) {
    bool canClose = true;
    if (OnCloseQuery) {
        bool answered = false;
        Dispatch([&] {
            OnCloseQuery(this, canClose);
            answered = true;
        });
        canClose = canClose && answered; // a failing query keeps the form open
    }
    TCloseAction action = TCloseAction::caHide;
    if (canClose && OnClose) Dispatch([&] { OnClose(this, action); });
    if (!canClose || action == TCloseAction::caNone) {
        event->ignore();
        return;
    }
    // A result set earlier by SetModalResult is kept.
    if (modal_ && modalResult_ == 0) modalResult_ = mrCancel;
    event->accept();
    // ShowModal still reads the members of a modal form after RunModal, so caFree does not free
    // one here. deleteLater waits because Qt is still delivering this event to the form.
    if (action == TCloseAction::caFree && !modal_) {
        DoDestroy();
        deleteLater();
    }
}

} // namespace vazod::ui
