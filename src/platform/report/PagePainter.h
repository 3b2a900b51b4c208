#pragma once
// The one function that draws a page, used by every device: the viewer, the
// printer and the PDF file. The painter's device must have its origin at the
// paper's top-left corner; its resolution turns micrometres into device units,
// and any transform already set on the painter (the viewer's zoom) applies on top.

#include <QPainter>

#include "report/PageModel.h"

namespace vazod::report {

void paintPage(const Page &page, QPainter &painter);

} // namespace vazod::report
