#pragma once

// The sine generator's volts as the service tools show them: the controller
// keeps them multiplied by 10000, the window shows the whole volts, the
// locale's decimal separator and the four digits after it (16500 -> "1,6500").

#include <QChar>
#include <QString>

#include <cstdint>

namespace vepe {

QString sineVoltsText(std::uint32_t voltsE4, QChar separator);

} // namespace vepe
