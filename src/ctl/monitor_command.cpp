/*
 * Writes one line for every poll of the controller, as CSV or as JSON lines, until a line count is
 * reached, the controller is lost or Ctrl-C comes. A local event loop in runMonitor drives it: the
 * poll signal writes a row through MonitorWriter, while a separate periodic read keeps the list of
 * tripped protections that the rows include. The two run at their own pace, so a row carries the
 * last protection state read, not one read with its values. The handlers share the local variables
 * of runMonitor and must end before those go.
 */
#include "ctl/ctl_commands.h"
#include "ctl/ctl_session.h"
#include "ctl/interruption.h"

#include "device/commands.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace vepe::ctl {

namespace {

// The alarm's own read, as often as the protection window reads it.
constexpr int kProtectionReadMs = 500;

// The poll's values with their names, in the order of the columns.
struct Column
{
    // Serves both as the CSV heading and as the JSON key.
    const char *name;
    // Empty when the snapshot has no such value.
    std::function<std::optional<int>(const PollSnapshot &)> value;
};

// Widens a value to int so that the columns share one function type. An empty value stays empty
// and does not become 0.
template <typename T>
std::optional<int> asInt(const std::optional<T> &v)
{
    return v ? std::optional<int>(*v) : std::nullopt;
}

// The header and the rows walk this same list, so a column added here appears in both at the same
// place.
const std::vector<Column> &columns()
{
    static const std::vector<Column> all = {
        {"podMeasured", [](const PollSnapshot &s) { return asInt(s.podMeasured); }},
        {"podSetpoint", [](const PollSnapshot &s) { return asInt(s.podSetpoint); }},
        {"podCurrent", [](const PollSnapshot &s) { return asInt(s.podCurrent); }},
        {"operSetpoint", [](const PollSnapshot &s) { return asInt(s.operSetpoint); }},
        {"operCurrent", [](const PollSnapshot &s) { return asInt(s.operCurrent); }},
        {"temperature", [](const PollSnapshot &s) { return asInt(s.temperature); }},
        {"sensorType", [](const PollSnapshot &s) { return asInt(s.sensorType); }},
        {"controlMode", [](const PollSnapshot &s) { return asInt(s.controlMode); }},
        {"sound", [](const PollSnapshot &s) { return asInt(s.sound); }},
    };
    return all;
}

// The protections that have tripped, by index; nothing until first read.
using Tripped = std::optional<QList<int>>;

// An empty result means that the read failed, not that nothing has tripped.
std::optional<TProtectionFlags> readProtection()
{
    TProtectionFlags flags{};
    if (!ReadProtectionFlags(flags))
        return std::nullopt;
    return flags;
}

// Joined by spaces, because a comma would split the CSV cell: 2 and 5 give "2 5".
QString joined(const QList<int> &numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts.join(QLatin1Char(' '));
}

// Collects the indexes of the nonzero flags in rising order, so two results can be compared
// directly. Flags 0, 1, 0, 1 give 1 and 3.
QList<int> trippedOf(const TProtectionFlags &flags)
{
    QList<int> tripped;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i] != 0)
            tripped << static_cast<int>(i);
    }
    return tripped;
}

class MonitorWriter
{
public:
    // The CSV header is written on construction, so the writer must be created before the first
    // row. JSON lines carry their own keys and need none.
    MonitorWriter(MonitorFormat format, CtlOutput &output) : m_format(format), m_output(output)
    {
        if (m_format != MonitorFormat::Csv)
            return;
        QStringList header{QStringLiteral("time")};
        for (const Column &c : columns())
            header << QLatin1String(c.name);
        header << QStringLiteral("protection");
        m_output.data(header.join(QLatin1Char(',')));
    }

    void row(const PollSnapshot &values, const Tripped &tripped)
    {
        const QString time = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
        if (m_format == MonitorFormat::Jsonl) {
            QJsonObject object{{QStringLiteral("time"), time}};
            for (const Column &c : columns()) {
                const std::optional<int> v = c.value(values);
                object.insert(QLatin1String(c.name), v ? QJsonValue(*v) : QJsonValue());
            }
            QJsonArray protection;
            // The array is empty both before the first read and when nothing has tripped; the
            // insert below tells these apart with null for the former.
            for (int i : tripped.value_or(QList<int>()))
                protection.append(i);
            object.insert(QStringLiteral("protection"), tripped ? QJsonValue(protection) : QJsonValue());
            m_output.data(object);
            return;
        }
        QStringList cells{time};
        for (const Column &c : columns()) {
            const std::optional<int> v = c.value(values);
            // A missing value leaves an empty cell, so the later columns keep their places.
            cells << (v ? QString::number(*v) : QString());
        }
        // In CSV the cell is empty both before the first read and when nothing has tripped.
        cells << joined(tripped.value_or(QList<int>()));
        m_output.data(cells.join(QLatin1Char(',')));
    }

private:
    MonitorFormat m_format;
    CtlOutput &m_output;
};

class MonitorCommand
{
    Q_DECLARE_TR_FUNCTIONS(MonitorCommand)
};

} // namespace

ExitStatus runMonitor(const CtlOptions &options, CtlOutput &output)
{
    CtlSession session(options, output);
    if (const ExitStatus status = session.open(); status != ExitStatus::Done)
        return status;
    Controller &controller = session.controller();
    MonitorWriter writer(options.format, output);
    Tripped tripped;
    int lines = 0;
    ExitStatus status = ExitStatus::Done;
    // Declared after the variables that the handlers capture by reference, so it is destroyed
    // before them, and the connections that have it as context go with it.
    QEventLoop loop;

    controller.startPeriodic(&loop, kProtectionReadMs, [] { return readProtection(); },
                             [&](const std::optional<TProtectionFlags> &flags) {
                                 // A failed read keeps the last known state, so it is not mistaken
                                 // for a protection that cleared.
                                 if (!flags)
                                     return;
                                 const QList<int> now = trippedOf(*flags);
                                 // The first read sets the starting state without a message; later
                                 // ones speak up when the list differs. Going from none to 3
                                 // reports 3, and going back to none reports that protection is
                                 // off.
                                 if (tripped && *tripped != now)
                                     output.message(now.isEmpty() ? MonitorCommand::tr("Защита снята.")
                                                                  : MonitorCommand::tr("Сработала защита: %1").arg(joined(now)));
                                 tripped = now;
                             });
    QObject::connect(&controller, &Controller::polled, &loop, [&](const PollSnapshot &values) {
        writer.row(values, tripped);
        // A count of 0 means no limit. With a count of 3 the loop is told to quit after the third
        // row is written.
        if (options.count > 0 && ++lines >= options.count)
            loop.quit();
    });
    QObject::connect(&session, &CtlSession::controllerLost, &loop, [&] {
        output.error(MonitorCommand::tr("Контроллер пропал."));
        // The one ending that changes the status: the count and Ctrl-C both leave it at Done.
        status = ExitStatus::Lost;
        loop.quit();
    });
    Interruption::instance().arm();
    QObject::connect(&Interruption::instance(), &Interruption::interrupted, &loop, &QEventLoop::quit);
    // Switched on after the handlers are connected, so the first poll already finds the writer,
    // and switched off again before the locals go.
    controller.setPolling(true);
    loop.exec();
    controller.setPolling(false);
    return status;
}

} // namespace vepe::ctl
