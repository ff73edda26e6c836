/*
 * Prints the identity of one controller as text lines or as a JSON object. runInfo opens the
 * session, asks a connected controller for a few more values and combines them with the session's
 * device snapshot into a list of rows. Both output forms are made from that one list, so a new
 * value needs a row and no change to the printing. A controller in bootloader mode is not asked
 * and gets a shorter list.
 */
#include "ctl/ctl_commands.h"
#include "ctl/ctl_session.h"

#include "base/version_text.h"
#include "device/commands.h"

#include <QJsonObject>

#include <optional>

namespace vepe::ctl {

namespace {

// What the application answers besides the connection's own reads.
struct InfoReads
{
    // Empty when the read failed, which is different from a value of 0.
    std::optional<std::uint8_t> sensorType;
    std::optional<std::uint8_t> controlMode;
    std::optional<std::uint8_t> language;
};

// The reads are independent: one that fails leaves its field empty and the next is still tried.
// value is shared, so it is copied out only after a successful read.
InfoReads readInfo()
{
    InfoReads reads;
    std::uint8_t value = 0;
    if (ReadSensorType(value))
        reads.sensorType = value;
    if (ReadControlMode(value))
        reads.controlMode = value;
    if (ReadDeviceLanguage(value))
        reads.language = value;
    return reads;
}

class InfoCommand
{
    Q_DECLARE_TR_FUNCTIONS(InfoCommand)
public:
    static QString pumpName(std::uint8_t pumpType)
    {
        // A type without a name here is shown as its number, so an unfamiliar pump still gives a
        // usable row.
        switch (pumpType) {
        case PumpVE: return QStringLiteral("VE");
        case PumpPE: return QStringLiteral("PE");
        case PumpZEXEL: return QStringLiteral("ZEXEL");
        default: return QString::number(pumpType);
        }
    }
    // Type 0 is inductive and any other value counts as resistive; the JSON form in rows splits
    // the values the same way and must be kept in step.
    static QString sensorName(std::uint8_t type) { return type == 0 ? tr("индуктивный") : tr("резистивный"); }
    static QString controlName(std::uint8_t mode) { return mode == 0 ? tr("автоматический") : tr("ручной"); }
    // Any value but 1 is shown as ru.
    static QString languageName(std::uint8_t language) { return language == 1 ? QStringLiteral("en") : QStringLiteral("ru"); }

    // Each value as text and as its JSON form; empty where nothing was read.
    struct Row
    {
        // The key names the value in JSON and is not translated; the label is for the text form
        // and is.
        QString key;
        QString label;
        QJsonValue json;
        QString text;
    };

    // Builds the rows in the order the text form prints them.
    static std::vector<Row> rows(const DeviceSnapshot &device, const InfoReads &reads)
    {
        std::vector<Row> rows;
        // Bootloader is tested before demo, in the JSON word and in the text alike, so the two
        // forms agree.
        rows.push_back({QStringLiteral("connection"), tr("Подключение"),
                        device.bootloader() ? QStringLiteral("bootloader")
                        : device.demo       ? QStringLiteral("demo")
                                            : QStringLiteral("application"),
                        device.bootloader() ? tr("загрузчик") : device.demo ? tr("демонстрационный") : tr("прошивка")});
        rows.push_back({QStringLiteral("firmwareVersion"), tr("Версия прошивки"), versionDotted(device.firmwareVersion),
                        versionDotted(device.firmwareVersion)});
        // The rows below come from the running application, so bootloader mode ends the list here.
        if (device.bootloader()) {
            rows.push_back({QStringLiteral("bootloaderVersion"), tr("Версия загрузчика"),
                            versionDotted(device.bootVersion), versionDotted(device.bootVersion)});
            return rows;
        }
        // qint64 keeps a serial number above 2147483647 positive in JSON.
        rows.push_back({QStringLiteral("serialNumber"), tr("Серийный номер"), qint64(device.serialNumber),
                        QString::number(device.serialNumber)});
        rows.push_back({QStringLiteral("pumpType"), tr("Тип насоса"), pumpName(device.pumpType), pumpName(device.pumpType)});
        if (reads.sensorType)
            rows.push_back({QStringLiteral("sensorType"), tr("Тип датчика"), *reads.sensorType == 0 ? QStringLiteral("inductive") : QStringLiteral("resistive"),
                            sensorName(*reads.sensorType)});
        if (reads.controlMode)
            rows.push_back({QStringLiteral("controlMode"), tr("Режим управления"), *reads.controlMode == 0 ? QStringLiteral("automatic") : QStringLiteral("manual"),
                            controlName(*reads.controlMode)});
        if (reads.language)
            rows.push_back({QStringLiteral("language"), tr("Язык"), languageName(*reads.language), languageName(*reads.language)});
        return rows;
    }
};

} // namespace

ExitStatus runInfo(const CtlOptions &options, CtlOutput &output)
{
    CtlSession session(options, output);
    if (const ExitStatus status = session.open(true); status != ExitStatus::Done)
        return status;
    InfoReads reads;
    // In bootloader mode reads stays empty and rows does not look at it. Otherwise one missing
    // answer fails the whole command before anything is printed, so no partial list appears.
    if (session.device().connected()) {
        reads = session.ask([] { return readInfo(); });
        // The demo controller keeps no language: that row is left out.
        if (!reads.sensorType || !reads.controlMode || (!reads.language && !session.device().demo))
            return session.failure(InfoCommand::tr("Чтение сведений о контроллере"));
    }
    const std::vector<InfoCommand::Row> rows = InfoCommand::rows(session.device(), reads);
    if (options.json) {
        // QJsonObject keeps its keys sorted, so the order of the rows shows in the text form but
        // not in JSON.
        QJsonObject object;
        for (const InfoCommand::Row &row : rows)
            object.insert(row.key, row.json);
        output.data(object);
    } else {
        for (const InfoCommand::Row &row : rows)
            output.data(row.label + QStringLiteral(": ") + row.text);
    }
    return ExitStatus::Done;
}

} // namespace vepe::ctl
