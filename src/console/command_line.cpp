/*
 * Handles the argument list in two ways. CommandLine::check walks it strictly from left to right,
 * stops at the first mistake and tells the caller whether to run, print or refuse.
 * engineeringFlagFromArguments and consoleOptions pick their values out by plain search and report
 * no mistake, so check has to come before them. A new option therefore needs a place in check as
 * well as a line in consoleOptions.
 */
#include "console/command_line.h"

#include "base/version_text.h"
#include "console/main_window/display_rules.h"
#include "device/hid/virtual_link_selection.h"

#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QTranslator>

#include <array>

namespace vepe {

namespace {

const QString kEngineeringSwitch = QStringLiteral("-qjx");

// Our options that take the next argument as their value.
constexpr std::array kValueOptions{"--virtual-link", "--screenshots"};

// Qt's own options (QGuiApplication, QApplication and the X11 platform),
// without their leading dash; Qt takes them with one dash or two.
constexpr std::array kQtValueOptions{"platform", "platformpluginpath", "platformtheme", "plugin",
                                     "qwindowgeometry", "qwindowtitle", "qwindowicon", "geometry",
                                     "title", "icon", "display", "name", "session", "style", "stylesheet"};
// These keep their equals sign because the value sits in the same argument, so check skips no
// argument after them.
constexpr std::array kQtAssignedOptions{"style=", "stylesheet=", "qmljsdebugger="};
constexpr std::array kQtSwitches{"reverse", "widgetcount", "testability", "sync", "nograb", "dograb"};

// N is deduced, so lists of different lengths can be passed. The comparison is exact and
// case-sensitive.
template <std::size_t N>
bool among(const QString &text, const std::array<const char *, N> &names)
{
    for (const char *name : names) {
        if (text == QLatin1String(name))
            return true;
    }
    return false;
}

template <std::size_t N>
bool startsWithOneOf(const QString &text, const std::array<const char *, N> &prefixes)
{
    for (const char *prefix : prefixes) {
        // The size test wants at least one character after the prefix: style=fusion passes, while
        // style= alone does not and check then refuses it.
        if (text.startsWith(QLatin1String(prefix)) && text.size() > qsizetype(qstrlen(prefix)))
            return true;
    }
    return false;
}

// A Qt option without its dashes ("-platform" and "--platform" alike), or
// an empty text for an argument that is not one.
QString qtOptionName(const QString &argument)
{
    // Two dashes are tested first: --platform also starts with a single dash and would otherwise
    // come out as -platform.
    if (argument.startsWith(QLatin1String("--")))
        return argument.mid(2);
    if (argument.startsWith(QLatin1Char('-')))
        return argument.mid(1);
    return {};
}

// The value of a Qt option that takes one (-platform NAME), when present.
QString qtOptionValue(const QStringList &arguments, const char *name)
{
    // Begins at 1 to leave out the program path and ends one short of the last argument, so that
    // at(i + 1) exists. The first match wins; an option in last place gives an empty text.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (qtOptionName(arguments.at(i)) == QLatin1String(name))
            return arguments.at(i + 1);
    }
    return {};
}

} // namespace

bool engineeringFlagFromArguments(const QStringList &arguments)
{
    // Whole arguments are compared, so neither -QJX nor -qjx1 counts.
    return arguments.contains(kEngineeringSwitch, Qt::CaseSensitive);
}

ConsoleOptions consoleOptions(const QStringList &arguments)
{
    ConsoleOptions options;
    options.demo = arguments.contains(QStringLiteral("--demo"));
    // The first occurrence counts, and an option with nothing after it gives an empty text. check
    // refuses such a command line, so nothing is reported here.
    const auto valueOf = [&](const QString &option) {
        const qsizetype i = arguments.indexOf(option);
        return i >= 0 && i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
    };
    options.virtualLink = valueOf(QStringLiteral("--virtual-link"));
    // The command line wins over the environment, which is asked only when no path was given.
    if (options.virtualLink.isEmpty())
        options.virtualLink = virtualLinkSocketFromEnvironment().value_or(QString());
    options.screenshotFolder = valueOf(QStringLiteral("--screenshots"));
    options.restarted = arguments.contains(QLatin1String(kRestartedSwitch));
    return options;
}

QStringList restartArguments(const QStringList &arguments, bool demo)
{
    QStringList restart = arguments;
    // Removing every --demo before adding one back leaves it in the list at most once, however
    // often the console restarts. With demo false, --demo -qjx becomes -qjx --restarted.
    restart.removeAll(QStringLiteral("--demo"));
    if (demo)
        restart << QStringLiteral("--demo");
    if (!restart.contains(QLatin1String(kRestartedSwitch)))
        restart << QLatin1String(kRestartedSwitch);
    return restart;
}

CommandLine::Action CommandLine::check(const QStringList &arguments, QString *problem)
{
    bool help = false;
    bool version = false;
    QString mistake;
    // The program path is never an option (it may still be "-qjx").
    for (qsizetype i = 1; i < arguments.size() && mistake.isEmpty(); ++i) {
        const QString &argument = arguments.at(i);
        const QString qtName = qtOptionName(argument);
        // Our options are compared with both dashes and Qt's without any: -virtual-link is
        // refused, while -platform and --platform both match.
        const bool takesValue = among(argument, kValueOptions) || among(qtName, kQtValueOptions);
        if (takesValue) {
            if (i + 1 >= arguments.size())
                mistake = tr("После параметра %1 нужно его значение.").arg(argument);
            // Steps over the value so that it is not judged as an option itself: in --screenshots
            // -x the -x passes. When the value is missing, the mistake ends the loop anyway.
            ++i;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            help = true;
        } else if (argument == QLatin1String("--version")) {
            version = true;
        } else if (argument == kEngineeringSwitch || argument == QLatin1String("--demo")
                   || argument == QLatin1String(kRestartedSwitch) || among(qtName, kQtSwitches) || startsWithOneOf(qtName, kQtAssignedOptions)) {
            // accepted as it is
        } else if (argument.startsWith(QLatin1Char('-'))) {
            mistake = tr("Неизвестный параметр: %1").arg(argument);
        } else {
            mistake = tr("Лишний аргумент: %1").arg(argument);
        }
    }
    if (!mistake.isEmpty()) {
        if (problem)
            *problem = mistake;
        return Action::Refuse;
    }
    // Help is tested first, so it wins when --version is given too.
    if (help)
        return Action::ShowHelp;
    if (version)
        return Action::ShowVersion;
    return Action::Run;
}

// --screenshots belongs to the screenshot tool of the source tree, which is
// not installed: accepted, not listed.
QString CommandLine::usage(const QString &program)
{
    return tr("Использование: %1 [параметры]\n"
              "Пульт стенда для проверки топливных насосов высокого давления.\n"
              "\n"
              "Параметры:\n"
              "  --demo                начать с демо-контроллера\n"
              "  --virtual-link ПУТЬ   контроллер на виртуальной линии: сокет ПУТЬ\n"
              "                        (или переменная окружения VEPE_VIRTUAL_LINK)\n"
              "  -qjx                  начать в инженерном режиме (наборы клавиш\n"
              "                        инженерного режима: man vepe-console)\n"
              "  -h, --help            показать эту справку и выйти\n"
              "  --version             показать версию и выйти\n"
              "\n"
              "Параметры Qt (-platform, -display, -style и другие) принимаются как обычно.\n")
        .arg(program);
}

QString CommandLine::version()
{
    return QLatin1String(kApplicationTitle) + QStringLiteral(" v.") + versionDotted(ConsoleVersion) + QLatin1Char('\n');
}

bool CommandLine::hasDisplay(const QStringList &arguments, const QProcessEnvironment &environment)
{
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        // A variable that is set but empty counts as unset. One non-empty value is enough; no
        // display is opened to see whether it answers.
        if (!environment.value(QLatin1String(name)).isEmpty())
            return true;
    }
    return !qtOptionValue(arguments, "platform").isEmpty() || !qtOptionValue(arguments, "display").isEmpty();
}

QString CommandLine::noDisplay()
{
    return tr("Нет дисплея для окон программы (не заданы ни DISPLAY, ни WAYLAND_DISPLAY).\n"
              "  - На рабочем столе запустите программу из терминала этого рабочего стола.\n"
              "  - По SSH подключитесь с пересылкой X (ssh -X) и запустите её снова.\n"
              "  - Без экрана окна можно сохранить в файлы PNG: scripts/screenshots.sh\n"
              "    из папки исходников (снимки появятся в build/screenshots/).\n");
}

bool loadQtTranslation(QTranslator &translator)
{
    // The name has no suffix because QTranslator adds .qm itself. Loading alone changes no text:
    // the caller still has to install the translator in the application.
    return translator.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace vepe
