#include "report/PagePainter.h"

#include <QPaintDevice>

#include "report/Fonts.h"

namespace vazod::report {

namespace {

QColor ToColor(Rgb rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

} // namespace

void paintPage(const Page &page, QPainter &painter) {
    const QPaintDevice *device = painter.device();
    const qreal sx = device->logicalDpiX() / 25400.0;
    const qreal sy = device->logicalDpiY() / 25400.0;
    auto X = [sx](Micrometres v) { return v * sx; };
    auto Y = [sy](Micrometres v) { return v * sy; };
    auto Rect = [&](const Box &b) { return QRectF(X(b.x), Y(b.y), X(b.w), Y(b.h)); };

    painter.save();
    for (const RectItem &r : page.rects) {
        painter.setBrush(r.filled ? QBrush(ToColor(r.fill)) : QBrush(Qt::NoBrush));
        if (r.penWeight > 0)
            painter.setPen(
                QPen(ToColor(r.pen), X(r.penWeight), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        else
            painter.setPen(Qt::NoPen);
        painter.drawRect(Rect(r.box));
    }
    painter.setBrush(Qt::NoBrush);
    for (const LineItem &l : page.lines) {
        painter.setPen(QPen(ToColor(l.color), X(l.weight), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(X(l.x1), Y(l.y1)), QPointF(X(l.x2), Y(l.y2)));
    }

    std::vector<QFont> fonts;
    fonts.reserve(page.fonts.size());
    for (const FontSpec &f : page.fonts)
        fonts.push_back(ResolveFont(f));
    int currentFont = -1;
    for (const TextRun &t : page.texts) {
        if (t.text.empty()) continue;
        if (t.font != currentFont) {
            currentFont = t.font;
            painter.setFont(fonts[t.font]);
            painter.setPen(ToColor(page.fonts[t.font].color));
        }
        const QPointF origin(X(t.originX), Y(t.baselineY));
        if (t.clipped) {
            painter.save();
            painter.setClipRect(Rect(t.box), Qt::IntersectClip);
            painter.drawText(origin, QString::fromUtf8(t.text));
            painter.restore();
        } else {
            painter.drawText(origin, QString::fromUtf8(t.text));
        }
    }
    painter.restore();
}

} // namespace vazod::report
