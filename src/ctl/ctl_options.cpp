/*
 * Turns the argument list of vepe-ctl into one checked CtlOptions, or into a text to print.
 * parse() declares the options, lets QCommandLineParser split the arguments, answers help and
 * version, matches the command against a table of shapes and then checks the option values and the
 * pairs that exclude each other. It stops at the first problem, and the options reach the caller
 * only after every check has passed. The group names of --groups live in one table that serves the
 * help text, the error text and parseGroups() alike.
 */
#include "ctl/ctl_options.h"

#include "device/hid/virtual_link_selection.h"

#include <QCommandLineParser>

#include <array>

namespace vepe::ctl {

namespace {

constexpr int kMillisecondsPerSecond = 1000;
// In seconds. At this limit the wait is 3600 * 1000 = 3600000 ms, which fits an int.
constexpr int kLongestTimeoutSeconds = 3600;

// The names of the transfer items for --groups, in the items' order.
constexpr std::array<const char *, kTransferItemCount> kGroupNames = {
    "sine", "regulator-ve", "regulator-pe", "protection", "temperature",
    "calibration-ve", "calibration-pe", "calibration-zexel",
};

// One accepted form of the command: fixed words first, then an exact number of free arguments such
// as a file name.
struct CommandShape
{
    QStringList words;
    int arguments = 0; // after the words
};

// Every command with the number of arguments it takes.
const std::array<CommandShape, 8> &commandShapes()
{
    // Built at the first call and kept for the life of the program, so the reference handed out
    // stays valid. A new command needs a row here, or parse() rejects it as unknown; the array
    // size in both declarations grows with it.
    static const std::array<CommandShape, 8> shapes = {{
        {{QStringLiteral("list")}, 0},
        {{QStringLiteral("info")}, 0},
        {{QStringLiteral("monitor")}, 0},
        {{QStringLiteral("settings"), QStringLiteral("save")}, 1},
        {{QStringLiteral("settings"), QStringLiteral("diff")}, 1},
        {{QStringLiteral("settings"), QStringLiteral("write")}, 1},
        {{QStringLiteral("firmware"), QStringLiteral("flash")}, 0},
        {{QStringLiteral("firmware"), QStringLiteral("restore-tables")}, 1},
    }};
    return shapes;
}

// Both the length and the leading words have to match. "settings save a" has 3 parts, 2 words + 1
// argument, and fits; "settings save" has 2 and "list a" has 2 where 1 is wanted, so both are
// refused. The free argument itself is not looked at.
bool fitsShape(const QStringList &command)
{
    for (const CommandShape &shape : commandShapes()) {
        if (command.size() == shape.words.size() + shape.arguments
            && command.mid(0, shape.words.size()) == shape.words)
            return true;
    }
    return false;
}

} // namespace

// Tells the two meanings of --device apart: text that reads whole as a decimal number of 32 bits
// is a serial number. An empty string, a node path or a number too large gives nothing, and
// CtlSession::chooseNode() then takes text that is not empty as a node.
std::optional<std::uint32_t> CtlOptions::deviceSerial() const
{
    bool ok = false;
    const std::uint32_t serial = device.toUInt(&ok);
    return ok ? std::optional<std::uint32_t>(serial) : std::nullopt;
}

QStringList CtlCommandLine::groupNames()
{
    QStringList names;
    for (const char *name : kGroupNames)
        names << QLatin1String(name);
    return names;
}

// Gives the selection for a list such as "sine, protection": the parts are trimmed, found at
// places 0 and 3 of the name table and set as those items. One unknown name refuses the whole
// list, so a misspelt group is never silently left out. A repeated name changes nothing.
std::optional<TransferSelection> CtlCommandLine::parseGroups(const QString &list)
{
    // Recognised only as the whole value; inside a list, as in "sine,all", it is an unknown name
    // and the list is refused.
    if (list == QLatin1String("all"))
        return TransferSelection::all();
    TransferSelection selection;
    const QStringList names = groupNames();
    // Empty parts are dropped, so "sine," means the same as "sine", while "" and "," leave nothing
    // and are refused below.
    const QStringList asked = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (asked.isEmpty())
        return std::nullopt;
    for (const QString &name : asked) {
        const qsizetype index = names.indexOf(name.trimmed());
        if (index < 0)
            return std::nullopt;
        // The place in kGroupNames is used directly as the TransferItem value. Reordering either
        // one without the other would make a name select a different group.
        selection.set(static_cast<TransferItem>(index));
    }
    return selection;
}

// Three outcomes: options filled in; no options, a text and error set for a usage mistake; no
// options, a text and no error for help or version. The caller has to look at error to tell the
// last two apart.
CtlCommandLine::Parse CtlCommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Контроллер стенда из командной строки.\n\n"
           "Команды:\n"
           "  list                        найденные контроллеры\n"
           "  info                        версии, серийный номер, тип насоса, датчик, режим, язык\n"
           "  monitor                     значения опроса, строка каждые 200 мс\n"
           "  settings save ФАЙЛ          сохранить настройки контроллера в файл\n"
           "  settings diff ФАЙЛ          отличия файла от контроллера\n"
           "  settings write ФАЙЛ         записать настройки из файла в контроллер\n"
           "  firmware flash              обновить прошивку (с резервной копией параметров)\n"
           "  firmware restore-tables КОПИЯ  записать таблицы регулятора из резервной копии\n\n"
           "Коды выхода: 0 выполнено, 1 отказ оператора, 2 ошибка в командной строке, "
           "3 нет контроллера, 4 неверные входные данные, 5 обмен не удался, "
           "6 контроллер пропал, 7 контроллер занят другой программой, "
           "130 обновление прошивки остановлено по Ctrl-C."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, tr("Показать эту справку."));
    const QCommandLineOption version(QStringLiteral("version"), tr("Показать версию программы."));
    const QCommandLineOption virtualLink(QStringLiteral("virtual-link"),
                                         tr("Связь с эмулятором через сокет <сокет> вместо USB."),
                                         tr("сокет"));
    const QCommandLineOption demo(QStringLiteral("demo"), tr("Встроенный демонстрационный контроллер."));
    const QCommandLineOption json(QStringLiteral("json"), tr("Данные в формате JSON."));
    const QCommandLineOption timeout(QStringLiteral("timeout"),
                                     tr("Сколько секунд ждать ответа контроллера (по умолчанию 5)."),
                                     tr("секунды"));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")}, tr("Только ошибки."));
    const QCommandLineOption verbose({QStringLiteral("v"), QStringLiteral("verbose")}, tr("Подробные сообщения."));
    const QCommandLineOption device(QStringLiteral("device"),
                                    tr("Контроллер по узлу или серийному номеру, когда их несколько."),
                                    tr("узел|номер"));
    const QCommandLineOption count(QStringLiteral("count"), tr("monitor: закончить после <N> строк."),
                                   QStringLiteral("N"));
    const QCommandLineOption format(QStringLiteral("format"), tr("monitor: формат csv или jsonl."),
                                    QStringLiteral("csv|jsonl"));
    const QCommandLineOption groups(QStringLiteral("groups"),
                                    tr("settings diff, write: группы через запятую (%1) или all.")
                                        .arg(groupNames().join(QStringLiteral(", "))),
                                    tr("группы"));
    const QCommandLineOption yes({QStringLiteral("y"), QStringLiteral("yes")},
                                 tr("settings write, firmware: записать без вопроса."));
    const QCommandLineOption image(QStringLiteral("image"),
                                   tr("firmware flash: прошивка из <файла> вместо встроенной."), tr("файл"));
    const QCommandLineOption bootloaderImage(QStringLiteral("bootloader-image"),
                                             tr("firmware flash: загрузчик из <файла> вместо встроенного."),
                                             tr("файл"));
    const QCommandLineOption configuration(QStringLiteral("config"),
                                           tr("firmware flash: передать файл конфигурации (.hupd) вместо прошивки."),
                                           tr("файл"));
    const QCommandLineOption backupFolder(QStringLiteral("backup-folder"),
                                          tr("firmware flash: папка резервной копии параметров."), tr("папка"));
    const QCommandLineOption noBackup(QStringLiteral("no-backup"),
                                      tr("firmware flash: без резервной копии параметров."));
    parser.addOptions({help, version, virtualLink, demo, json, timeout, quiet, verbose, device, count, format,
                       groups, yes, image, bootloaderImage, configuration, backupFolder, noBackup});
    parser.addPositionalArgument(QStringLiteral("command"), tr("Команда и её аргументы."),
                                 tr("команда [аргументы]"));

    Parse result;
    // Marks the shared result as an error and returns a copy of it, so each check can end parse()
    // in one statement. The options of the result are still unset at every place it is called.
    auto usage = [&result](const QString &text) {
        result.error = true;
        result.text = text;
        return result;
    };
    // parse() only reports a mistake, where process() would print it and end the program itself;
    // the message and the exit status stay with the caller.
    if (!parser.parse(arguments))
        return usage(parser.errorText());
    // Help and version are answered before the command is looked at, so both work with no command
    // or a wrong one. With both given, help wins.
    if (parser.isSet(help)) {
        result.text = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.text = QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion();
        return result;
    }

    CtlOptions options;
    // The program name is not among the positional arguments, so the first entry is the command's
    // first word. Options may stand before or after it.
    options.command = parser.positionalArguments();
    if (options.command.isEmpty())
        return usage(tr("Не указана команда (list, info, monitor, settings, firmware)."));
    if (!fitsShape(options.command))
        return usage(tr("Неизвестная команда или неверное число аргументов: %1").arg(options.command.join(QLatin1Char(' '))));

    // The option wins over the environment. The environment is asked only when the option is
    // absent, not when its value is empty.
    if (parser.isSet(virtualLink))
        options.virtualLink = parser.value(virtualLink);
    else if (const std::optional<QString> fromEnvironment = virtualLinkSocketFromEnvironment())
        options.virtualLink = *fromEnvironment;
    options.demo = parser.isSet(demo);
    // Only the option conflicts with --demo. A socket from the environment is no contradiction,
    // since it may be set for the whole shell.
    if (options.demo && parser.isSet(virtualLink))
        return usage(tr("--demo и --virtual-link вместе не задаются."));
    options.device = parser.value(device);
    options.json = parser.isSet(json);
    options.yes = parser.isSet(yes);
    if (parser.isSet(quiet) && parser.isSet(verbose))
        return usage(tr("-q и -v вместе не задаются."));
    options.verbosity = parser.isSet(quiet) ? Verbosity::Quiet
                        : parser.isSet(verbose) ? Verbosity::Verbose
                                                : Verbosity::Normal;
    if (parser.isSet(timeout)) {
        bool ok = false;
        const double seconds = parser.value(timeout).toDouble(&ok);
        // Fractions are accepted: 2.5 seconds becomes 2500 ms. Zero is refused and the upper limit
        // itself is allowed. Without --timeout the default of CtlOptions stays.
        if (!ok || seconds <= 0 || seconds > kLongestTimeoutSeconds)
            return usage(tr("--timeout: число секунд от 0 до %1, а не «%2».").arg(kLongestTimeoutSeconds).arg(parser.value(timeout)));
        options.timeoutMs = static_cast<int>(seconds * kMillisecondsPerSecond);
    }
    if (parser.isSet(count)) {
        bool ok = false;
        options.count = parser.value(count).toInt(&ok);
        // Zero cannot be asked for, because a count of 0 already means that monitor runs until
        // stopped.
        if (!ok || options.count <= 0)
            return usage(tr("--count: целое число больше нуля, а не «%1».").arg(parser.value(count)));
    }
    if (parser.isSet(format)) {
        const QString value = parser.value(format);
        if (value == QLatin1String("csv"))
            options.format = MonitorFormat::Csv;
        else if (value == QLatin1String("jsonl"))
            options.format = MonitorFormat::Jsonl;
        else
            return usage(tr("--format: csv или jsonl, а не «%1».").arg(value));
    } else if (options.json) {
        // --json only changes the default format of monitor. An explicit --format is handled first
        // and wins, so "--json --format csv" gives CSV lines.
        options.format = MonitorFormat::Jsonl;
    }
    if (parser.isSet(groups)) {
        const std::optional<TransferSelection> selection = parseGroups(parser.value(groups));
        // Without --groups the selection keeps its default, all groups; a list that cannot be read
        // ends in an error instead of falling back to that default.
        if (!selection)
            return usage(tr("--groups: группы через запятую из %1 или all, а не «%2».")
                             .arg(groupNames().join(QStringLiteral(", ")), parser.value(groups)));
        options.groups = *selection;
    }
    // value() gives an empty string for an option that was not set, and empty means the built-in
    // image here. These options are taken with any command, as parse() does not tie them to
    // firmware flash.
    options.image = parser.value(image);
    options.bootloaderImage = parser.value(bootloaderImage);
    options.configuration = parser.value(configuration);
    options.backupFolder = parser.value(backupFolder);
    options.noBackup = parser.isSet(noBackup);
    // A configuration file is sent in place of the images, so naming both would leave open which
    // one is meant.
    if (!options.configuration.isEmpty() && (!options.image.isEmpty() || !options.bootloaderImage.isEmpty()))
        return usage(tr("--config передаётся отдельно от --image и --bootloader-image."));
    // The single place where the result gets its options: a caller that finds them set knows that
    // every check above was passed.
    result.options = options;
    return result;
}

} // namespace vepe::ctl
