#include "ui/ScrollAreaFrame.h"

#include <QAbstractScrollArea>

namespace vazod::ui {

void KeepFrameWhole(QAbstractScrollArea *area) {
    // A plain box two logical pixels wide: its inner line may be covered, the outer
    // one never is; in the colour of the line edits' borders.
    area->setFrameStyle(QFrame::Box | QFrame::Plain);
    area->setLineWidth(1);
    area->setMidLineWidth(0);
    QPalette palette = area->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Dark));
    area->setPalette(palette);
}

} // namespace vazod::ui
