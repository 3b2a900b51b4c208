#pragma once
// TPopupMenu: a context menu whose item shortcuts work the way the library's
// windows expect. A key that is the shortcut of an enabled item of the context menu
// of the focused control, or of a control that contains it, runs that item only:
// the nearest menu wins, and the key reaches no control (so Enter in a search box
// whose menu has an Enter item runs that item once, even though the window's menu
// has an Enter item too). Items run through Dispatch.
//
// The shortcuts are not Qt shortcuts (two of them on Enter would cancel each other
// out); the menu shows them beside the captions.

#include <string>
#include <vector>

#include <QKeySequence>
#include <QMenu>
#include <QPointer>

#include "ui/Form.h"

namespace vazod::ui {

class TPopupMenu : public QMenu {
  public:
    TPopupMenu(QWidget *parent, const char *name);
    ~TPopupMenu() override;

    // Adds an item; `caption` may mark its access key with '&'.
    QAction *AddItem(const char *name, const std::string &caption, const QKeySequence &shortcut,
                     TNotifyEvent onClick);
    void AddSeparator();

    // Makes this the context menu of `control` (right click, the menu key) and puts
    // its shortcuts in force while the focus is in `control`.
    void AttachTo(QWidget *control);
    bool IsAttachedTo(const QWidget *control) const;

    // The enabled, visible item with that shortcut, or null.
    QAction *ItemForKey(const QKeySequence &key) const;
    // Runs an item as a click on it would.
    static void Run(QAction *item);
};

} // namespace vazod::ui
