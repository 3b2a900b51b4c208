#pragma once
// The frame of a scroll area (memo, list) drawn so that it stays whole at a
// fractional scale factor (QT_SCALE_FACTOR=1.5): the style's sunken panel is one
// logical pixel wide, and the viewport and scroll bar, placed on rounded device
// pixels, cover its right and bottom lines there.

class QAbstractScrollArea;

namespace vazod::ui {

void KeepFrameWhole(QAbstractScrollArea *area);

} // namespace vazod::ui
