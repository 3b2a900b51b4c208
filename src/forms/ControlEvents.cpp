#include "forms/ControlEvents.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "ui/Dispatch.h"

namespace vazod::saidas {
namespace {

class EventHook : public QObject {
  public:
    EventHook(QWidget *control, QEvent::Type type, int key, std::function<void()> handler)
        : QObject(control), type_(type), key_(key), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != type_) return false;
        if (type_ == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() != key_ || key->modifiers() != Qt::NoModifier) return false;
            ui::Dispatch(handler_);
            return true;
        }
        // A window that hides or is freed with the focus in the field is not left
        // either (its handlers must not run on a window being destroyed).
        if (!static_cast<QWidget *>(parent())->isVisible()) return false;
        // A popup (a menu, a combo's list), another window taking the activation (a
        // lookup opened from the field, a message box, another program) is not
        // leaving the field: the check runs when the focus moves on within the window.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
        ui::Dispatch(handler_);
        return false;
    }

  private:
    QEvent::Type type_;
    int key_;
    std::function<void()> handler_;
};

} // namespace

void OnExit(QWidget *control, std::function<void()> handler) {
    new EventHook(control, QEvent::FocusOut, 0, std::move(handler));
}

void OnKey(QWidget *control, int key, std::function<void()> handler) {
    new EventHook(control, QEvent::KeyPress, key, std::move(handler));
}

} // namespace vazod::saidas
