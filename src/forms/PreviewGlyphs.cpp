#include "forms/PreviewGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vazod::saidas {

namespace {

void Triangle(QPainter &p, qreal x, qreal s, bool pointLeft) {
    QPainterPath path;
    const qreal top = s * 0.2, bottom = s * 0.8, w = s * 0.3;
    if (pointLeft) {
        path.moveTo(x, s / 2);
        path.lineTo(x + w, top);
        path.lineTo(x + w, bottom);
    } else {
        path.moveTo(x + w, s / 2);
        path.lineTo(x, top);
        path.lineTo(x, bottom);
    }
    path.closeSubpath();
    p.fillPath(path, QColor(0, 0, 128));
}

} // namespace

QIcon MakePreviewGlyph(PreviewGlyph glyph, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    switch (glyph) {
    case PreviewGlyph::Exit: { // an open door
        p.setPen(QPen(QColor(0, 0, 128), s / 12));
        p.drawRect(QRectF(s * 0.2, s * 0.1, s * 0.5, s * 0.8));
        p.fillRect(QRectF(s * 0.2, s * 0.1, s * 0.3, s * 0.8), QColor(128, 64, 0));
        p.setPen(QPen(Qt::darkRed, s / 10, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.6, s * 0.5), QPointF(s * 0.95, s * 0.5));
        p.drawLine(QPointF(s * 0.95, s * 0.5), QPointF(s * 0.82, s * 0.38));
        p.drawLine(QPointF(s * 0.95, s * 0.5), QPointF(s * 0.82, s * 0.62));
        break;
    }
    case PreviewGlyph::Print: { // a printer with its sheet
        p.setPen(QPen(Qt::black, s / 24));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.28, s * 0.08, s * 0.44, s * 0.35));
        p.setBrush(QColor(192, 192, 192));
        p.drawRoundedRect(QRectF(s * 0.08, s * 0.38, s * 0.84, s * 0.34), s / 16, s / 16);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.28, s * 0.62, s * 0.44, s * 0.3));
        p.fillRect(QRectF(s * 0.78, s * 0.46, s * 0.07, s * 0.06), Qt::green);
        break;
    }
    case PreviewGlyph::First:
        p.fillRect(QRectF(s * 0.15, s * 0.2, s * 0.1, s * 0.6), QColor(0, 0, 128));
        Triangle(p, s * 0.3, s, true);
        Triangle(p, s * 0.55, s, true);
        break;
    case PreviewGlyph::Prior: Triangle(p, s * 0.35, s, true); break;
    case PreviewGlyph::Next: Triangle(p, s * 0.35, s, false); break;
    case PreviewGlyph::Last:
        Triangle(p, s * 0.15, s, false);
        Triangle(p, s * 0.4, s, false);
        p.fillRect(QRectF(s * 0.75, s * 0.2, s * 0.1, s * 0.6), QColor(0, 0, 128));
        break;
    }
    return QIcon(pixmap);
}

} // namespace vazod::saidas
