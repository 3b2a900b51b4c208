#include "forms/ToolGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vazod::saidas {

namespace {

constexpr int kSize = 14; // drawn at 14, shown at the size the button asks for

void Draw(QPainter &p, TToolGlyph glyph, const QColor &ink, const QColor &fill) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    switch (glyph) {
    case TToolGlyph::Preview: // a page under a magnifier
        p.drawRect(QRectF(1.5, 0.5, 8, 11));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
        p.drawLine(QPointF(10, 10), QPointF(13, 13));
        break;
    case TToolGlyph::Print: // a printer with its paper
        p.drawRect(QRectF(3.5, 0.5, 7, 4));
        p.drawRoundedRect(QRectF(0.5, 4.5, 13, 6), 1, 1);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 8.5, 7, 5));
        break;
    case TToolGlyph::Export: // an arrow leaving a tray
        p.drawPolyline(QPolygonF({{1, 8}, {1, 13}, {13, 13}, {13, 8}}));
        p.drawLine(QPointF(7, 10), QPointF(7, 1));
        p.drawPolyline(QPolygonF({{4, 4}, {7, 1}, {10, 4}}));
        break;
    case TToolGlyph::Send: // an envelope
        p.drawRect(QRectF(0.5, 2.5, 13, 9));
        p.drawPolyline(QPolygonF({{0.5, 2.5}, {7, 8}, {13.5, 2.5}}));
        break;
    case TToolGlyph::Exit: // a door with an arrow out of it
        p.drawRect(QRectF(0.5, 0.5, 7, 13));
        p.setPen(QPen(QColor(170, 0, 0), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 7), QPointF(13, 7));
        p.drawPolyline(QPolygonF({{10, 4}, {13, 7}, {10, 10}}));
        break;
    case TToolGlyph::Locate: // a magnifier
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(0.5, 0.5, 8, 8));
        p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(13, 13));
        break;
    case TToolGlyph::Details: // lines of a list
        for (int y : {2, 6, 10}) {
            p.drawRect(QRectF(0.5, y - 0.5, 2, 2));
            p.drawLine(QPointF(5, y + 0.5), QPointF(13, y + 0.5));
        }
        break;
    case TToolGlyph::Chart: // bars
        p.drawRect(QRectF(1.5, 7.5, 3, 6));
        p.drawRect(QRectF(5.5, 3.5, 3, 10));
        p.drawRect(QRectF(9.5, 5.5, 3, 8));
        break;
    }
}

QPixmap Render(TToolGlyph glyph, const QColor &ink, const QColor &fill) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    Draw(p, glyph, ink, fill);
    return pixmap;
}

} // namespace

QIcon ToolGlyph(TToolGlyph glyph) {
    QIcon icon;
    icon.addPixmap(Render(glyph, QColor(0, 0, 128), QColor(200, 215, 240)), QIcon::Normal);
    icon.addPixmap(Render(glyph, QColor(150, 150, 150), QColor(230, 230, 230)), QIcon::Disabled);
    return icon;
}

} // namespace vazod::saidas
