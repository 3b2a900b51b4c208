#include "ui/Beep.h"

#include <QApplication>

namespace vazod::ui {

namespace {
int beeps = 0;
}

void Beep() {
    ++beeps;
    QApplication::beep();
}

int BeepCount() {
    return beeps;
}

} // namespace vazod::ui
