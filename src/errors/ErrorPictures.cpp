#include "errors/ErrorPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace vazod::saidas {

namespace {
const QColor kFrame(153, 196, 232);  // light blue
const QColor kBand(31, 78, 160);     // blue
const QColor kBandDark(18, 52, 120); // the band's lower end
const QColor kDisc(16, 42, 110);     // dark blue
} // namespace

QPixmap ErrorBackgroundPicture() {
    QPixmap picture(479, 209);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The band over the left third, inside the frame.
    const QRect band(0, 0, 150, 209);
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0, kBand);
    shade.setColorAt(1, kBandDark);
    p.fillRect(band, shade);
    QFont name("Arial");
    name.setPixelSize(26);
    name.setBold(true);
    name.setItalic(true);
    p.setFont(name);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 16, 150, 34), Qt::AlignHCenter | Qt::AlignVCenter, "VAZOD");
    // A thin white rule under the name.
    p.fillRect(QRect(24, 52, 102, 2), QColor(255, 255, 255, 170));
    // The outer frame, 4 pixels wide.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen frame(kFrame);
    frame.setWidth(4);
    frame.setJoinStyle(Qt::MiterJoin);
    p.setPen(frame);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(2, 2, 479 - 4, 209 - 4));
    return picture;
}

QPixmap ErrorIconPicture() {
    QPixmap picture(48, 49);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shade(QPointF(18, 16), 34);
    shade.setColorAt(0, QColor(52, 96, 180));
    shade.setColorAt(1, kDisc);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(QRectF(1, 1.5, 46, 46));
    p.setBrush(Qt::white);
    // The stroke, narrowing downwards, and the dot.
    const QPointF stroke[] = {{20.5, 9.5}, {27.5, 9.5}, {25.8, 31}, {22.2, 31}};
    p.drawPolygon(stroke, 4);
    p.drawEllipse(QRectF(20.5, 34, 7, 7));
    return picture;
}

} // namespace vazod::saidas
