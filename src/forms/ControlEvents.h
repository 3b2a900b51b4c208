#pragma once
// Exit and key events for plain Qt controls, bound the way the window's stored
// events are: each handler runs through the library's dispatch wrapper.

#include <functional>

#include <QObject>

class QWidget;

namespace vazod::saidas {

// Runs `handler` when `control` loses the focus.
void OnExit(QWidget *control, std::function<void()> handler);
// Runs `handler` when `key` (a Qt::Key) is pressed in `control`; the key is consumed.
void OnKey(QWidget *control, int key, std::function<void()> handler);

} // namespace vazod::saidas
