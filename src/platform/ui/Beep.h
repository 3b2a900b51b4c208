#pragma once
// The default system beep, counted so that tests can see a refused key.

namespace vazod::ui {

// Sounds the default beep (QApplication::beep) and counts it.
void Beep();
// Beeps sounded since the process started.
int BeepCount();

} // namespace vazod::ui
