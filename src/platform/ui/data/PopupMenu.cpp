#include "ui/data/PopupMenu.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>

#include "ui/Application.h"
#include "ui/Dispatch.h"

namespace vazod::ui {

namespace {

const char *const kShortcutProperty = "vazodShortcut";
const char *const kMenuProperty = "vazodPopupMenu";

std::vector<TPopupMenu *> &Menus() {
    static std::vector<TPopupMenu *> menus;
    return menus;
}

// The keypad's Enter is Enter too.
QKeySequence KeyOf(const QKeyEvent *event) {
    int key = event->key();
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(key)));
}

// The nearest menu item for a key pressed in `target`, walking out to its window.
QAction *ItemFor(QWidget *target, const QKeySequence &key) {
    for (QWidget *w = target; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget())
        for (TPopupMenu *menu : Menus())
            if (menu->IsAttachedTo(w))
                if (QAction *item = menu->ItemForKey(key)) return item;
    return nullptr;
}

// One filter for every menu, so that the nearest menu can win.
class ShortcutFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget == nullptr || qobject_cast<QMenu *>(widget) != nullptr) return false;
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        QAction *item = ItemFor(widget, KeyOf(keyEvent));
        if (item == nullptr) return false;
        if (event->type() == QEvent::ShortcutOverride) {
            keyEvent->accept(); // no Qt shortcut takes it: it comes back as a key press
            return true;
        }
        TPopupMenu::Run(item);
        return true;
    }
};

void InstallFilter() {
    static QPointer<ShortcutFilter> filter;
    if (filter.isNull() && qApp != nullptr) {
        // Owned by the library's application object, not by the QApplication: a host's
        // QApplication outlives the unloaded library and must not delete its objects.
        filter = Application().Own(new ShortcutFilter);
        qApp->installEventFilter(filter);
    }
}

} // namespace

TPopupMenu::TPopupMenu(QWidget *parent, const char *name) : QMenu(parent) {
    setObjectName(name);
    Menus().push_back(this);
    InstallFilter();
}

TPopupMenu::~TPopupMenu() {
    auto &menus = Menus();
    menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
}

QAction *TPopupMenu::AddItem(const char *name, const std::string &caption,
                             const QKeySequence &shortcut, TNotifyEvent onClick) {
    QString text = QString::fromStdString(caption);
    if (!shortcut.isEmpty()) {
        // "Enter" as the desktop writes it, not Qt's "Return".
        QString keyText = shortcut.toString(QKeySequence::NativeText);
        keyText.replace(QStringLiteral("Return"), QStringLiteral("Enter"));
        text += QLatin1Char('\t') + keyText;
    }
    QAction *item = addAction(text);
    item->setObjectName(name);
    item->setProperty(kShortcutProperty, shortcut);
    connect(item, &QAction::triggered, this, [item, onClick] {
        if (onClick) Dispatch([&] { onClick(item); });
    });
    return item;
}

void TPopupMenu::AddSeparator() {
    addSeparator();
}

void TPopupMenu::AttachTo(QWidget *control) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    control->setProperty(kMenuProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    connect(control, &QWidget::customContextMenuRequested, this, [this, control](const QPoint &at) {
        // Scroll areas report the point on their viewport.
        auto *area = qobject_cast<QAbstractScrollArea *>(control);
        popup((area != nullptr ? area->viewport() : control)->mapToGlobal(at));
    });
}

bool TPopupMenu::IsAttachedTo(const QWidget *control) const {
    return control->property(kMenuProperty).value<QObject *>() == this;
}

QAction *TPopupMenu::ItemForKey(const QKeySequence &key) const {
    for (QAction *item : actions())
        if (!item->isSeparator() && item->isEnabled() && item->isVisible() &&
            item->property(kShortcutProperty).value<QKeySequence>() == key)
            return item;
    return nullptr;
}

void TPopupMenu::Run(QAction *item) {
    item->trigger();
}

} // namespace vazod::ui
