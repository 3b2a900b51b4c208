#pragma once
// A page as a compact byte string and back, so a viewer can keep thousands.

#include <QByteArray>

#include "report/PageModel.h"

namespace vazod::report {

QByteArray EncodePage(const Page &page);
Page DecodePage(const QByteArray &bytes);

} // namespace vazod::report
