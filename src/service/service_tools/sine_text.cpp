/*
 * Integer division and a remainder zero-padded to four digits: 10050 gives 1, separator, 0050.
 */
#include "service/service_tools/sine_text.h"

namespace vepe {

QString sineVoltsText(std::uint32_t voltsE4, QChar separator)
{
    return QString::number(voltsE4 / 10000) + separator
           + QStringLiteral("%1").arg(voltsE4 % 10000, 4, 10, QLatin1Char('0'));
}

} // namespace vepe
