// vepe-emulator: a controller emulator that consoles reach over the
// virtual link (docs/virtual-link.md). It starts with one controller
// plugged in, runs the controllers' clocks in real time (their racks move
// and capture runs as on the bench), logs every report and takes steering
// commands on standard input (see steering_commands.h). With --replay it
// plays a recorded session back as its controller (session_replay.h).

#include "base/termination_signals.h"
#include "device/hid/virtual_link_selection.h"
#include "emulator/server/controller_clock.h"
#include "emulator/server/emulator_server.h"
#include "emulator/server/session_replay.h"
#include "emulator/server/stdin_lines.h"
#include "emulator/server/steering_commands.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <memory>
#include <optional>

using namespace vepe;
using namespace vepe::emu;

namespace {

// Flushes each line, since output to a pipe is block buffered and a program waiting for an answer
// would not see it in time.
void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Without a file name the log goes to standard error, which leaves standard output to the command
// answers. A named file is appended to, so earlier runs stay in it.
bool openLog(QFile &log, const QString &fileName)
{
    if (fileName.isEmpty())
        return log.open(stderr, QIODevice::WriteOnly | QIODevice::Text);
    log.setFileName(fileName);
    return log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vepe-emulator"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VEPE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Emulates the bench controller behind a Unix socket that the console reaches through the virtual link.\n"
        "Commands on standard input: attach [app|boot], detach <id>, reattach <id>, boot <id>, "
        "input <id> <input> on|off, bootloader <id> <setting> [n], list, quit."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("socket"),
                                 QStringLiteral("Socket path (default: %1).").arg(defaultVirtualLinkSocket()),
                                 QStringLiteral("[socket]"));
    const QCommandLineOption logOption(QStringLiteral("log"),
                                       QStringLiteral("Writes the report log to <file> instead of standard error."),
                                       QStringLiteral("file"));
    parser.addOption(logOption);
    const QCommandLineOption replayOption(
        QStringLiteral("replay"), QStringLiteral("Plays the recorded session <file> back as the controller."),
        QStringLiteral("file"));
    parser.addOption(replayOption);
    const QCommandLineOption speedOption(
        QStringLiteral("speed"), QStringLiteral("Plays the session <x> times as fast as it was recorded (default 1)."),
        QStringLiteral("x"), QStringLiteral("1"));
    parser.addOption(speedOption);
    // Handles --help, --version and unknown options by itself and ends the program in those cases.
    parser.process(app);

    bool speedOk = false;
    const double speed = parser.value(speedOption).toDouble(&speedOk);
    // Written as !(speed > 0) so that NaN is refused as well, since every comparison with it is
    // false. Zero, negative numbers, text and values above 1e6 all end here with exit code 2.
    if (!speedOk || !(speed > 0) || speed > 1e6) {
        std::fprintf(stderr, "vepe-emulator: --speed takes a number above 0, not \"%s\"\n",
                     qPrintable(parser.value(speedOption)));
        return 2;
    }
    // The session is read before the log is opened and the socket is created, so an unreadable
    // file ends the program without leaving a trace of either.
    std::optional<RecordedSession> recording;
    if (parser.isSet(replayOption)) {
        QString error;
        recording = readSessionFile(parser.value(replayOption), &error);
        if (!recording) {
            std::fprintf(stderr, "vepe-emulator: cannot replay %s: %s\n", qPrintable(parser.value(replayOption)),
                         qPrintable(error));
            return 1;
        }
    }

    const QStringList positional = parser.positionalArguments();
    // showHelp() does not return; it ends the program with exit code 2.
    if (positional.size() > 1)
        parser.showHelp(2);
    const QString socketPath = positional.isEmpty() ? defaultVirtualLinkSocket() : positional.first();

    // Declared before the server, which keeps a pointer to it and still writes notes while it is
    // destroyed.
    QFile log;
    if (!openLog(log, parser.value(logOption))) {
        std::fprintf(stderr, "vepe-emulator: cannot write the log: %s\n", qPrintable(log.errorString()));
        return 1;
    }

    EmulatorServer server(&log);
    QString error;
    // Listening before the controller is attached is fine for consoles: connections are accepted
    // from the event loop, which starts at the end of main(), when the controller is already on
    // the roster.
    if (!server.listen(socketPath, &error)) {
        std::fprintf(stderr, "vepe-emulator: %s\n", qPrintable(error));
        return 1;
    }
    const std::shared_ptr<ControllerEmulator> controller = makeClockedController();
    // Declared after the server because the replay keeps a reference to the server's log and so
    // has to be destroyed first.
    std::unique_ptr<SessionReplay> replay;
    if (recording) {
        replay = std::make_unique<SessionReplay>(std::move(*recording), controller, server.log(), speed);
        // Started before the controller is attached, so that the recorded serial number, versions
        // and pump type are in place when the device arrives on the bus.
        replay->start();
    }
    server.roster().attachController(controller);
    // Needed with a replay too: the replay only sets state values, while the clock is what
    // advances the controller's firmware.
    ControllerClock clock(server.roster());
    clock.start();

    SteeringCommands commands(server.roster());
    StdinLines input;
    // The lambda holds the commands object by reference, which works because it lives in main()
    // until the event loop has ended. The answer is printed before quitting, so the last command
    // still gets its lines.
    QObject::connect(&input, &StdinLines::lineRead, &app, [&commands](const QString &line) {
        const SteeringCommands::Answer answer = commands.execute(line);
        for (const QString &text : answer.lines)
            say(text);
        if (answer.quit)
            QCoreApplication::quit();
    });
    quitEventLoopOnTerminationSignals();

    // Printed once the socket, the controller and the command input are all set up, so a program
    // that starts the emulator can wait for this line.
    say(QStringLiteral("listening ") + server.socketPath());
    if (replay) {
        say(QStringLiteral("replaying ") + parser.value(replayOption));
        QObject::connect(replay.get(), &SessionReplay::finished, &app, [] { say(QStringLiteral("replay finished")); });
    }
    return app.exec();
}
