#pragma once

// Reading back what a widget painted: pixels at logical positions and
// counts of pixels of a kind, whatever the device pixel ratio.

#include "base/numeric.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace vepe::test {

inline QImage grabbed(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The widget painted at a device pixel ratio, as on a high-DPI screen.
inline QImage renderedAt(QWidget &widget, qreal ratio)
{
    QImage image(static_cast<int>(roundHalfEven(widget.width() * ratio)),
                 static_cast<int>(roundHalfEven(widget.height() * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

inline QPoint devicePoint(const QImage &image, const QPointF &logical)
{
    const QPointF p = logical * image.devicePixelRatio();
    return QPoint(static_cast<int>(roundHalfEven(p.x())), static_cast<int>(roundHalfEven(p.y())));
}

inline QColor pixelAt(const QImage &image, const QPointF &logical)
{
    return image.pixelColor(devicePoint(image, logical));
}

inline int countPixels(const QImage &image, const QRectF &logicalArea,
                       const std::function<bool(const QColor &)> &kind)
{
    const QRect area = QRect(devicePoint(image, logicalArea.topLeft()),
                             devicePoint(image, logicalArea.bottomRight()))
                           .intersected(image.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (kind(image.pixelColor(x, y)))
                ++count;
        }
    }
    return count;
}

inline int spread(const QColor &c)
{
    return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
}

// Grey: no channel stands out.
inline bool isGrey(const QColor &c)
{
    return spread(c) <= 12;
}

// The channel that stands out by at least margin: 0 red, 1 green, 2 blue,
// -1 none.
inline int dominantChannel(const QColor &c, int margin = 80)
{
    const int channels[] = {c.red(), c.green(), c.blue()};
    for (int i = 0; i < 3; ++i) {
        const int others = std::max(channels[(i + 1) % 3], channels[(i + 2) % 3]);
        if (channels[i] >= others + margin)
            return i;
    }
    return -1;
}

inline bool isBright(const QColor &c)
{
    return c.red() > 200 && c.green() > 200 && c.blue() > 200;
}

} // namespace vepe::test
