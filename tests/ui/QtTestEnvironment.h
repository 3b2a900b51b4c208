#pragma once
// Widget tests run offscreen against the library's Application, which makes the
// QApplication; it is freed after the last test so nothing outlives main.

#include <QApplication>
#include <QWidget>

namespace vazod::test {

// Shows `window` and makes it the active window, so focus changes are real.
bool ShowActive(QWidget &window);

} // namespace vazod::test
