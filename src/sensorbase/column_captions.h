#pragma once

// What an engineer reads over a column of the measurement base: the grid's
// titles, the field labels and the spreadsheet's header row. The base keeps
// its own column names (sensor_base.h).

#include <QCoreApplication>
#include <QString>

namespace vepe {

class ColumnCaptions
{
    Q_DECLARE_TR_FUNCTIONS(ColumnCaptions)
public:
    // The caption of a column of IndSense; a name it does not know as it is.
    static QString caption(const QString &column);
};

} // namespace vepe
