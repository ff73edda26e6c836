#pragma once

// Reports as the exchange log shows them to a person: the time, whether it
// is a request or an answer, the command by its group/code and catalogue
// name (an answer carries neither: it is named after the request before
// it), and its bytes up to the last one that is not zero.

#include "device/report_tap.h"

#include <QCoreApplication>
#include <QString>

namespace vepe {

struct ExchangeLine
{
    QString time;      // hh:mm:ss.zzz
    QString direction; // "запрос" / "ответ", with "(демо)" for the demo controller
    QString command;   // "2/17 ReadControlValues"
    QString bytes;     // "00 55 02 11"
    bool request = false;
    bool ok = false;
};

class ExchangeNamer
{
    Q_DECLARE_TR_FUNCTIONS(ExchangeNamer)
public:
    ExchangeLine describe(const TracedReport &report);

    // "2/17 ReadControlValues", "6 FirmwareVersion", "2/99" for a command
    // the catalogue does not know.
    static QString commandName(std::uint8_t group, std::uint8_t code);

private:
    QString m_lastRequest;
};

} // namespace vepe
