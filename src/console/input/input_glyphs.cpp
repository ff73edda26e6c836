/*
 * Draws two button icons from vector shapes on a square of 100 by 100 units, so one set of
 * coordinates serves every icon size. Each glyph function hands its drawing steps to
 * paintedIcon(), which prepares the pixmap and the painter, runs the steps and wraps the result in
 * an icon.
 */
#include "console/input/input_glyphs.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace vepe {

namespace {

// Paints on a transparent square of unit 100 scaled to size.
QIcon paintedIcon(const QSize &size, const std::function<void(QPainter &)> &paint)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // Sized in device pixels to stay sharp: a 64 by 64 icon at ratio 2 gets 128 by 128 pixels,
    // while the painter still sees 64 by 64.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / 100.0, size.height() / 100.0);
    paint(painter);
    painter.end();
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Active);
    return icon;
}

} // namespace

QIcon enterGlyph(const QSize &size, const QColor &colour)
{
    return paintedIcon(size, [colour](QPainter &painter) {
        QPen pen(colour, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        QPainterPath stem;
        stem.moveTo(82, 12);
        stem.lineTo(82, 62);
        // The line stops at 26, inside the head that spans 12 to 38, so its round end is hidden
        // under the filled triangle.
        stem.lineTo(26, 62);
        painter.drawPath(stem);
        QPainterPath head;
        head.moveTo(12, 62);
        head.lineTo(38, 40);
        head.lineTo(38, 84);
        head.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPath(head);
    });
}

QIcon editGlyph(const QSize &size, const QColor &colour)
{
    return paintedIcon(size, [colour](QPainter &painter) {
        painter.translate(50, 50);
        // The pencil is drawn lying flat around the centre and turned counterclockwise, which
        // brings its tip from (-44, 0) to about (19, 81), the lower left.
        painter.rotate(-45);
        painter.setPen(QPen(colour, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        // Body, ferrule line and the sharpened tip on the left.
        painter.drawRect(QRectF(-22, -10, 58, 20));
        painter.drawLine(QPointF(24, -10), QPointF(24, 10));
        QPainterPath tip;
        tip.moveTo(-22, -10);
        tip.lineTo(-44, 0);
        tip.lineTo(-22, 10);
        painter.drawPath(tip);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(-40, 0), 3.5, 3.5);
    });
}

} // namespace vepe
