/*
 * Turns one typed line into one answer. execute() splits the line into words and picks a handler
 * by the first; the handler checks its words before it changes the roster or a controller. The
 * input and bootloader commands write straight into the state of the controller they find by id,
 * while detach, reattach and boot share one helper that is given the roster method to call.
 * Nothing is kept between lines but the reference to the roster, which must outlive this object.
 */
#include "emulator/server/steering_commands.h"

#include "emulator/server/controller_clock.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace vepe::emu {

namespace {

SteeringCommands::Answer ok(const QString &text = {})
{
    return {{text.isEmpty() ? QStringLiteral("ok") : QStringLiteral("ok ") + text}, false};
}

SteeringCommands::Answer error(const QString &text)
{
    return {{QStringLiteral("error ") + text}, false};
}

// The front-panel inputs as the controller reports them with 2/30.
struct PanelInput
{
    const char *name;
    // Position in inputStates counted from the lowest bit: enc1right with 9 has the mask 1 << 9 =
    // 512.
    int bit;
};
constexpr PanelInput kPanelInputs[] = {
    {"button1", 0},   {"button2", 1},  {"button3", 2},    {"enc1push", 3},  {"enc2push", 4},
    {"enc1right", 9}, {"enc1left", 10}, {"enc2right", 11}, {"enc2left", 12},
};

QString inputNames()
{
    QStringList names;
    for (const PanelInput &input : kPanelInputs)
        names << QString::fromLatin1(input.name);
    return names.join(QLatin1Char('|'));
}

// Shown by help and by the unknown command answer, so a new verb has to be added here as well as
// in execute().
const QString kCommandList = QStringLiteral("attach [app|boot], detach <id>, reattach <id>, boot <id>, "
                                            "input <id> <input> on|off, bootloader <id> <setting> [n], list, help, quit");

QString kindOf(const RosterDevice &device)
{
    if (!device.controller)
        return QStringLiteral("device");
    return device.controller->isBootloader() ? QStringLiteral("boot") : QStringLiteral("app");
}

} // namespace

SteeringCommands::Answer SteeringCommands::execute(const QString &line)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = line.trimmed().split(blanks, Qt::SkipEmptyParts);
    // A blank line gets an answer with no lines at all, not even "ok", and does not quit.
    if (words.isEmpty())
        return {};
    const QString &verb = words.first();
    if (verb == QLatin1String("attach"))
        return attach(words);
    if (verb == QLatin1String("detach"))
        return onDevice(words, &DeviceRoster::detach);
    if (verb == QLatin1String("reattach"))
        return onDevice(words, &DeviceRoster::reattach);
    if (verb == QLatin1String("boot"))
        return onDevice(words, &DeviceRoster::restartAsBootloader);
    if (verb == QLatin1String("input"))
        return input(words);
    if (verb == QLatin1String("bootloader"))
        return bootloader(words);
    // list, quit and help take no further words: "quit now" falls through to the unknown command
    // answer.
    if (verb == QLatin1String("list") && words.size() == 1)
        return list();
    if (verb == QLatin1String("quit") && words.size() == 1)
        return {{QStringLiteral("ok")}, true};
    if (verb == QLatin1String("help") && words.size() == 1)
        return ok(QStringLiteral("commands: ") + kCommandList);
    return error(QStringLiteral("unknown command: ") + line.trimmed() + QStringLiteral(" (") + kCommandList
                 + QLatin1Char(')'));
}

SteeringCommands::Answer SteeringCommands::input(const QStringList &words)
{
    bool numeric = false;
    const uint id = words.value(1).toUInt(&numeric);
    const QString state = words.value(3);
    const auto known = std::find_if(std::begin(kPanelInputs), std::end(kPanelInputs), [&words](const PanelInput &i) {
        return words.value(2) == QLatin1String(i.name);
    });
    // value() gives an empty string for a missing word, so the lookups above work on a short line
    // too, and one usage answer covers a wrong count, id, input name or state.
    if (words.size() != 4 || !numeric || known == std::end(kPanelInputs)
        || (state != QLatin1String("on") && state != QLatin1String("off")))
        return error(QStringLiteral("usage: input <id> %1 on|off").arg(inputNames()));
    const RosterDevice *device = m_roster.find(id);
    if (!device || !device->controller)
        return error(QStringLiteral("no controller %1 (see list)").arg(id));
    std::uint32_t &bits = device->controller->state.inputStates;
    const std::uint32_t mask = 1U << known->bit;
    // The other inputs keep their bits: with bits at 1, button3 (mask 4) on gives 5, and off gives
    // 1 again.
    bits = state == QLatin1String("on") ? (bits | mask) : (bits & ~mask);
    return ok();
}

// Writes one setting into the controller's BootloaderState. Three words mean a setting without a
// number, four a setting with one, so "clear 1" and "fail-block" without its number both end in
// the usage answer.
SteeringCommands::Answer SteeringCommands::bootloader(const QStringList &words)
{
    static const QString usage = QStringLiteral(
        "usage: bootloader <id> busy-reads <n>|config-revision <n>|fail-block <k>|vanish-after <k>|app-stays-away|clear");
    bool numeric = false;
    const uint id = words.value(1).toUInt(&numeric);
    const RosterDevice *device = m_roster.find(id);
    // The id is judged before the device is used: a word that is no number reads as 0, so the
    // lookup above may have found a device the line did not name.
    if (!numeric || words.size() < 3 || words.size() > 4)
        return error(usage);
    if (!device || !device->controller)
        return error(QStringLiteral("no controller %1 (see list)").arg(id));
    BootloaderState &boot = device->controller->state.boot;
    const QString &setting = words.at(2);
    if (words.size() == 3) {
        if (setting == QLatin1String("app-stays-away"))
            boot.applicationReturns = false;
        else if (setting == QLatin1String("clear")) {
            // Block numbers given by command start at 0, so -1 matches none of them.
            boot.failBlock = -1;
            boot.vanishAfterBlock = -1;
            boot.applicationReturns = true;
            boot.busyReadsAfterRewrite = BootloaderState{}.busyReadsAfterRewrite;
            boot.minimumConfigRevision = 0;
        } else
            return error(usage);
        return ok();
    }
    bool isNumber = false;
    const int n = words.at(3).toInt(&isNumber);
    if (!isNumber)
        return error(usage);
    // A number out of range ends in the usage answer as well: config-revision 256 would not fit
    // the byte it is stored in.
    if (setting == QLatin1String("busy-reads") && n >= -1)
        boot.busyReadsAfterRewrite = n;
    else if (setting == QLatin1String("config-revision") && n >= 0 && n <= 255)
        boot.minimumConfigRevision = static_cast<std::uint8_t>(n);
    else if (setting == QLatin1String("fail-block") && n >= 0)
        boot.failBlock = n;
    else if (setting == QLatin1String("vanish-after") && n >= 0)
        boot.vanishAfterBlock = n;
    else
        return error(usage);
    return ok();
}

SteeringCommands::Answer SteeringCommands::attach(const QStringList &words)
{
    const QString kind = words.value(1, QStringLiteral("app"));
    if (words.size() > 2 || (kind != QLatin1String("app") && kind != QLatin1String("boot")))
        return error(QStringLiteral("usage: attach [app|boot]"));
    auto controller = makeClockedController();
    // Set before the roster gets the controller, so attachController() already sees the boot
    // identity.
    if (kind == QLatin1String("boot"))
        controller->state.identityWord = kBootIdentityWord;
    const std::optional<std::uint32_t> id = m_roster.attachController(controller);
    if (!id)
        return error(QStringLiteral("the link carries no more devices"));
    return ok(QStringLiteral("%1 %2").arg(*id).arg(m_roster.find(*id)->path()));
}

// Shared by the verbs that need just an id. action is the DeviceRoster method to call with it;
// when that returns false, the answer is a refusal.
SteeringCommands::Answer SteeringCommands::onDevice(const QStringList &words,
                                                     bool (DeviceRoster::*action)(std::uint32_t))
{
    bool numeric = false;
    const uint id = words.value(1).toUInt(&numeric);
    if (words.size() != 2 || !numeric)
        return error(QStringLiteral("usage: %1 <id>").arg(words.first()));
    if (!(m_roster.*action)(id))
        return error(QStringLiteral("device %1 cannot do that now (see list)").arg(id));
    return ok();
}

SteeringCommands::Answer SteeringCommands::list() const
{
    Answer answer;
    for (const RosterDevice *d : m_roster.devices()) {
        // The three texts go in through one arg() call, which fills %2 to %4 in a single pass, so
        // a percent sign in the path is not taken for the place of a text after it.
        answer.lines.append(QStringLiteral("%1 %2 %3 %4 vendor=%5 product=%6")
                                .arg(d->id)
                                .arg(d->path(), d->present ? QStringLiteral("present") : QStringLiteral("absent"),
                                     kindOf(*d))
                                .arg(d->identity.vendorId)
                                .arg(d->identity.productId));
    }
    answer.lines.append(QStringLiteral("ok"));
    return answer;
}

} // namespace vepe::emu
