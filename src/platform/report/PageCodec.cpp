#include "report/PageCodec.h"

#include <QDataStream>
#include <QIODevice>

namespace vazod::report {

namespace {

QDataStream &operator<<(QDataStream &s, const Box &b) {
    return s << b.x << b.y << b.w << b.h;
}
QDataStream &operator>>(QDataStream &s, Box &b) {
    return s >> b.x >> b.y >> b.w >> b.h;
}

QByteArray Utf8(const std::string &s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

QByteArray EncodePage(const Page &page) {
    QByteArray raw;
    QDataStream s(&raw, QIODevice::WriteOnly);
    s << page.width << page.height << page.pageNo << page.absolutePageNo;
    s << quint32(page.fonts.size());
    for (const FontSpec &f : page.fonts)
        s << Utf8(f.family) << f.sizePt << f.bold << f.italic << f.underline << f.color;
    s << quint32(page.rects.size());
    for (const RectItem &r : page.rects)
        s << r.box << r.filled << r.fill << r.penWeight << r.pen;
    s << quint32(page.lines.size());
    for (const LineItem &l : page.lines)
        s << l.x1 << l.y1 << l.x2 << l.y2 << l.weight << l.color;
    s << quint32(page.texts.size());
    for (const TextRun &t : page.texts)
        s << t.box << t.originX << t.baselineY << t.advance << t.font << quint8(t.align)
          << t.clipped << Utf8(t.text);
    return qCompress(raw, 6);
}

Page DecodePage(const QByteArray &bytes) {
    const QByteArray raw = qUncompress(bytes);
    QDataStream s(raw);
    Page page;
    quint32 n = 0;
    QByteArray text;
    s >> page.width >> page.height >> page.pageNo >> page.absolutePageNo;
    s >> n;
    page.fonts.resize(n);
    for (FontSpec &f : page.fonts) {
        s >> text >> f.sizePt >> f.bold >> f.italic >> f.underline >> f.color;
        f.family = text.toStdString();
    }
    s >> n;
    page.rects.resize(n);
    for (RectItem &r : page.rects)
        s >> r.box >> r.filled >> r.fill >> r.penWeight >> r.pen;
    s >> n;
    page.lines.resize(n);
    for (LineItem &l : page.lines)
        s >> l.x1 >> l.y1 >> l.x2 >> l.y2 >> l.weight >> l.color;
    s >> n;
    page.texts.resize(n);
    for (TextRun &t : page.texts) {
        quint8 align = 0;
        s >> t.box >> t.originX >> t.baselineY >> t.advance >> t.font >> align >> t.clipped >> text;
        t.align = static_cast<TextAlign>(align);
        t.text = text.toStdString();
    }
    return page;
}

} // namespace vazod::report
