#pragma once

// The pictures of the sensor base window's tool bar, drawn in code in the
// given ink (the tool bar's text colour) with a coloured accent.

#include <QColor>
#include <QIcon>

namespace vepe::sensor_icons {

QIcon groupList(const QColor &ink);
QIcon openGroup(const QColor &ink);
QIcon rename(const QColor &ink);
QIcon deleteGroup(const QColor &ink);
QIcon add(const QColor &ink);
QIcon deleteRecord(const QColor &ink);
QIcon exportTable(const QColor &ink);

} // namespace vepe::sensor_icons
