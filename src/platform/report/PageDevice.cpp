#include "report/PageDevice.h"

#include <algorithm>

#include "core/Exceptions.h"
#include "report/PagePainter.h"

namespace vazod::report {

QPageLayout PageLayoutOf(const Page &page) {
    const qreal w = UmToMm(page.width), h = UmToMm(page.height);
    const QPageSize size(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, w > h ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void PaintedPages::Paint(QPagedPaintDevice &device, const Page &page, const std::string &failure) {
    const QPageLayout layout = PageLayoutOf(page);
    if (count_ == 0) {
        device.setPageLayout(layout);
        if (!painter_.begin(&device)) throw core::Exception(failure);
    } else {
        if (!layout.isEquivalentTo(current_)) device.setPageLayout(layout);
        if (!device.newPage()) throw core::Exception(failure);
    }
    current_ = layout;
    ++count_;
    paintPage(page, painter_);
}

bool PaintedPages::End() {
    return !painter_.isActive() || painter_.end();
}

} // namespace vazod::report
