#pragma once

// The console's command line: the engineering switch of the original and
// our own options, what the command line asks for before any window
// exists (help, version, a mistake), Qt's own texts for the standard
// dialogs, and whether there is a screen to show the windows on.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QProcessEnvironment;
class QTranslator;

namespace vepe {

// The title of the application, also the name in the version text.
inline constexpr char kApplicationTitle[] = "VE-PE-ZEXEL";

// True when any argument, the program path included, is exactly "-qjx".
bool engineeringFlagFromArguments(const QStringList &arguments);

// Options of our own beyond the original command line.
struct ConsoleOptions
{
    bool demo = false;             // --demo: start on the demo controller
    QString virtualLink;           // --virtual-link PATH or VEPE_VIRTUAL_LINK
    QString screenshotFolder;      // --screenshots DIR: where the screenshot tool renders the windows
    bool restarted = false;        // --restarted: started by the console before, which is ending
};

// The switch a console restarting itself (a language switch) adds, so that
// the new one waits for the old one to end.
inline constexpr char kRestartedSwitch[] = "--restarted";
// The arguments of the restarted console: the same, marked as restarted,
// and on the demo controller exactly when demo is true (the interface the
// operator had, whatever the console was started with).
QStringList restartArguments(const QStringList &arguments, bool demo);
ConsoleOptions consoleOptions(const QStringList &arguments);

// The whole command line checked before the application starts: "-qjx",
// our options and Qt's own (-platform, -style, -display, ...) are
// accepted, anything else is a mistake.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(vepe::CommandLine)
public:
    enum class Action {
        Run,          // start the console
        ShowHelp,     // --help, -h: print the usage, exit 0
        ShowVersion,  // --version: print the version, exit 0
        Refuse,       // a mistake: print it with the usage, exit 2
    };
    // arguments[0] is the program path. A mistake wins over --help and
    // --version; problem (when given) then says what is wrong.
    static Action check(const QStringList &arguments, QString *problem = nullptr);

    // What --help prints; program is the name the console was started by.
    static QString usage(const QString &program);
    // What --version prints: the title and the console's own version.
    static QString version();

    // Whether Qt can find a screen: a display in the environment, a
    // platform chosen with QT_QPA_PLATFORM, or -platform / -display on the
    // command line.
    static bool hasDisplay(const QStringList &arguments, const QProcessEnvironment &environment);
    // What to do when there is none.
    static QString noDisplay();
};

// Loads Qt's Russian texts (the buttons of message boxes, file dialogs) into
// translator; false when they are not installed on this machine.
bool loadQtTranslation(QTranslator &translator);

} // namespace vepe
