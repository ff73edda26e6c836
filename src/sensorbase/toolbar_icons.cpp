/*
 * Paints the tool bar pictures with QPainter, so no image files are loaded here. Each public
 * function hands a drawing callback to one shared routine, which runs it once per pixel density
 * and gathers the results into a QIcon. The callbacks use the same logical 24 x 24 coordinates at
 * both densities, and later strokes cover earlier ones, so their order matters. The caller's ink
 * colours the neutral parts, while fixed accent colours mark what the button does.
 */
#include "sensorbase/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace vepe::sensor_icons {

namespace {

constexpr int kSide = 24;
const QColor kAddColour(0x5C, 0xC8, 0x5C);
const QColor kDeleteColour(0xE8, 0x5A, 0x4F);
const QColor kSheetColour(0x4F, 0xA8, 0x6E);
const QColor kAccentColour(0x5A, 0xA8, 0xE8);

using Drawing = std::function<void(QPainter &)>;

// The drawing on a 24 x 24 grid, at 1x and 2x.
QIcon drawn(const Drawing &draw)
{
    QIcon icon;
    // The callback runs twice, on a 24 px and a 48 px pixmap, so it must not keep state between
    // runs. Each run gets a fresh painter and has to set its own pens and brushes.
    for (const int scale : {1, 2}) {
        QPixmap pixmap(kSide * scale, kSide * scale);
        // Set before the painter opens: at scale 2 the point (21, 12) then lands on pixel (42,
        // 24), and pen widths double too.
        pixmap.setDevicePixelRatio(scale);
        // A new pixmap's contents are undefined until filled.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
        // Painting must be finished before the icon takes the pixmap.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QPen pen(const QColor &colour, qreal width = 2.0)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void sheet(QPainter &p, const QColor &ink, const QRectF &r)
{
    p.setPen(pen(ink, 1.6));
    // Without a fill, whatever lies behind the sheet stays visible through it.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 1.5, 1.5);
}

void cross(QPainter &p, const QPointF &centre, qreal half)
{
    p.setPen(pen(kDeleteColour, 2.6));
    p.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
    p.drawLine(centre + QPointF(-half, half), centre + QPointF(half, -half));
}

} // namespace

QIcon groupList(const QColor &ink)
{
    return drawn([ink](QPainter &p) {
        for (int i = 0; i < 3; ++i) {
            // The rows sit at y = 6, 12 and 18.
            const qreal y = 6 + i * 6;
            p.setPen(Qt::NoPen);
            p.setBrush(kAccentColour);
            p.drawEllipse(QPointF(5, y), 2.0, 2.0);
            // The dot switched the pen off, so it is set again for the line.
            p.setPen(pen(ink));
            p.drawLine(QPointF(10, y), QPointF(21, y));
        }
    });
}

QIcon openGroup(const QColor &ink)
{
    return drawn([ink](QPainter &p) {
        QPainterPath funnel;
        funnel.moveTo(3, 4);
        funnel.lineTo(21, 4);
        funnel.lineTo(14, 12);
        funnel.lineTo(14, 20);
        funnel.lineTo(10, 18);
        funnel.lineTo(10, 12);
        funnel.closeSubpath();
        p.setPen(pen(ink, 1.6));
        p.setBrush(kAccentColour);
        p.drawPath(funnel);
    });
}

QIcon rename(const QColor &ink)
{
    return drawn([ink](QPainter &p) {
        p.setPen(pen(ink, 1.6));
        p.drawLine(QPointF(3, 21), QPointF(21, 21));
        QPainterPath pencil;
        pencil.moveTo(6, 18);
        pencil.lineTo(7, 14);
        pencil.lineTo(17, 4);
        pencil.lineTo(20, 7);
        pencil.lineTo(10, 17);
        pencil.closeSubpath();
        p.setBrush(kAccentColour);
        p.drawPath(pencil);
    });
}

QIcon deleteGroup(const QColor &ink)
{
    return drawn([ink](QPainter &p) {
        sheet(p, ink, QRectF(7, 3, 12, 14));
        sheet(p, ink, QRectF(4, 6, 12, 14));
        // Drawn last to lie over both sheets; with half the 2.6 pen width it reaches 16 + 4.5 +
        // 1.3 = 21.8, still inside the 24 unit side.
        cross(p, QPointF(16, 16), 4.5);
    });
}

QIcon add(const QColor &ink)
{
    return drawn([ink](QPainter &p) {
        sheet(p, ink, QRectF(4, 3, 13, 17));
        p.setPen(pen(kAddColour, 3.0));
        p.drawLine(QPointF(16, 11), QPointF(16, 21));
        p.drawLine(QPointF(11, 16), QPointF(21, 16));
    });
}

QIcon deleteRecord(const QColor &ink)
{
    return drawn([ink](QPainter &p) {
        sheet(p, ink, QRectF(4, 3, 13, 17));
        cross(p, QPointF(16, 16), 4.5);
    });
}

QIcon exportTable(const QColor &ink)
{
    return drawn([ink](QPainter &p) {
        p.setPen(pen(kSheetColour, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3, 4, 13, 16));
        p.drawLine(QPointF(3, 9.5), QPointF(16, 9.5));
        p.drawLine(QPointF(3, 15), QPointF(16, 15));
        p.drawLine(QPointF(9.5, 4), QPointF(9.5, 20));
        // The arrow comes after the grid, since its shaft starts inside the table at x = 12 and
        // crosses the right edge at 16.
        p.setPen(pen(ink, 2.2));
        p.drawLine(QPointF(12, 12), QPointF(21, 12));
        p.drawLine(QPointF(17.5, 8.5), QPointF(21, 12));
        p.drawLine(QPointF(17.5, 15.5), QPointF(21, 12));
    });
}

} // namespace vepe::sensor_icons
