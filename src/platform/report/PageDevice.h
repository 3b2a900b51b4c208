#pragma once
// Shared part of the devices that paint pages on a QPagedPaintDevice (printer,
// PDF writer): one painter for the whole job, the paper set per page so a
// section with its own paper gets it.

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include "report/Device.h"

namespace vazod::report {

// The paper of `page`, margins 0: the painter's origin is the paper's corner.
QPageLayout PageLayoutOf(const Page &page);

class PaintedPages {
  public:
    // Paints `page` on `device`, beginning the painter on the first page and
    // starting a new device page (with the page's paper) on the next ones.
    // Throws core::Exception with `failure` when the device cannot be painted on.
    void Paint(QPagedPaintDevice &device, const Page &page, const std::string &failure);
    // Ends the painter; false when the device reported a failure while ending.
    bool End();
    int Count() const { return count_; }

  private:
    QPainter painter_;
    QPageLayout current_;
    int count_ = 0;
};

} // namespace vazod::report
