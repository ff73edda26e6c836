/*
 * Checks what happens around the console's start: how arguments are read and answered, when a
 * display counts as present, the built program's exit codes and output, Qt's translated texts, the
 * splash steps, the instance lock, the restart arguments and the stored language. Many checks are
 * tables: a slot ending in _data fills the rows, and the slot of the same name without that ending
 * runs once per row. Argument handling is tried both in-process, through CommandLine and
 * consoleOptions, and by running the real executable as a child process. The slots share one
 * process, so the environment variable and the translator set along the way are taken out again
 * before later checks.
 */
#include "auxiliary/language_registry.h"
#include "console/console.h"
#include "console/main_window/console_state.h"
#include "console/main_window/main_window.h"
#include "console/instance_lock.h"
#include "console/splash_screen.h"
#include "console/command_line.h"
#include "emulated_hid_bus.h"
#include "update/firmware_update_window.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTranslator>
#include <QtTest>

#include <future>

using namespace vepe;

namespace {

// The environment of a machine with no screen at all.
QProcessEnvironment withoutDisplay()
{
    // Starts from the full environment and only takes names away, so the child process still has
    // its home folder, library paths and locale.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each of these three names, when set, makes hasDisplay() answer true (see display_data).
    // QT_QPA_PLATFORM matters even on a bench with no screen: the test itself may run with it, and
    // the child would inherit it.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    return environment;
}

// A standard dialog's text, as the operator sees it (no mnemonic mark).
QString standardText(const QString &what)
{
    // The dialogs are built anew on every call and never shown. Their texts are looked up while
    // they are built, so the result depends on the translator installed at that moment.
    QString text;
    if (what.startsWith(QLatin1String("button "))) {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Save);
        // A new "button ..." row needs its name both here and in setStandardButtons above: value()
        // gives NoButton for an unlisted name, and button() then returns null.
        const QMap<QString, QMessageBox::StandardButton> buttons{
            {"Yes", QMessageBox::Yes}, {"No", QMessageBox::No},
            {"Cancel", QMessageBox::Cancel}, {"Save", QMessageBox::Save}};
        // "button " is 7 characters long, so "button Yes" leaves "Yes" as the key.
        text = box.button(buttons.value(what.mid(7)))->text();
    } else {
        QFileDialog dialog;
        // Only Qt's own dialog is made of widgets that findChild can reach; a native one would
        // have neither the button box nor the label.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Save mode has to be set before the lookup, since a dialog for opening has an Open button
        // in place of Save.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (what == QLatin1String("file dialog: accept"))
            text = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->text();
        else if (const auto *label = dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel")))
            text = label->text();
    }
    // The mnemonic mark can stand at any letter, so it is removed wherever it is: "&Yes" becomes
    // "Yes".
    return text.remove(QLatin1Char('&'));
}

} // namespace

// Qt Test calls the private slots in the order of their declaration, initTestCase first. The class
// has no fields, so the only things one slot can leave to the next are process-wide or on disk.
class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Moves QStandardPaths' writable locations to test folders, so code that asks it where to
        // write leaves the user's own files alone. It has to come before any window or setting is
        // created.
        QStandardPaths::setTestModeEnabled(true);
    }

    void engineeringFlag_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("flag");
        QTest::newRow("none") << QStringList{"/opt/vepe-console"} << false;
        QTest::newRow("-qjx") << QStringList{"/opt/vepe-console", "-qjx"} << true;
        QTest::newRow("among others") << QStringList{"/opt/vepe-console", "--demo", "-qjx"} << true;
        // The whole argument must match, letter case included; this row and the next two are near
        // misses.
        QTest::newRow("upper case") << QStringList{"/opt/vepe-console", "-QJX"} << false;
        QTest::newRow("longer") << QStringList{"/opt/vepe-console", "-qjxx"} << false;
        QTest::newRow("without the dash") << QStringList{"/opt/vepe-console", "qjx"} << false;
        // The list is searched from its first entry, so the flag also counts in the place where
        // the program path normally stands.
        QTest::newRow("the program path itself") << QStringList{"-qjx"} << true;
    }

    void engineeringFlag()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, flag);
        QCOMPARE(engineeringFlagFromArguments(arguments), flag);
    }

    void options()
    {
        const ConsoleOptions o = consoleOptions({"x", "--demo", "--virtual-link", "/tmp/s", "--screenshots", "/tmp/p"});
        QVERIFY(o.demo);
        QCOMPARE(o.virtualLink, QString("/tmp/s"));
        QCOMPARE(o.screenshotFolder, QString("/tmp/p"));
        // The variable is the fallback when --virtual-link is not given. It is unset again below
        // because later slots call consoleOptions() in this same process.
        qputenv("VEPE_VIRTUAL_LINK", "/tmp/from-env");
        QCOMPARE(consoleOptions({"x"}).virtualLink, QString("/tmp/from-env"));
        qunsetenv("VEPE_VIRTUAL_LINK");
        // An option that ends the list without its value must not upset the parsing or switch on
        // another option.
        QVERIFY(!consoleOptions({"x", "--virtual-link"}).demo);
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("problem");
        // Puts the program path in front, as in a real argument list, and stores the action as int
        // to fit the column. Without a problem text the row expects the message to stay empty.
        const auto row = [](const char *name, const QStringList &tail, CommandLine::Action action,
                            const QString &problem = {}) {
            QTest::newRow(name) << (QStringList{"/opt/vepe-console"} + tail) << int(action) << problem;
        };
        using A = CommandLine::Action;
        row("nothing", {}, A::Run);
        row("-qjx", {"-qjx"}, A::Run);
        // Written without the helper, which would put a path in front and move -qjx out of the
        // first place.
        QTest::newRow("-qjx as the program path") << QStringList{"-qjx"} << int(A::Run) << QString();
        row("our options", {"--demo", "--virtual-link", "/tmp/s", "--screenshots", "/tmp/p", "-qjx", "--restarted"}, A::Run);
        // The argument after --virtual-link is taken as its value whatever it looks like. Here
        // "--demo" is the path, so nothing is missing and nothing is refused.
        row("a value that looks like an option", {"--virtual-link", "--demo"}, A::Run);
        // Qt's options must pass the check together with their values. If "offscreen" were not
        // taken as the value of -platform, it would be refused as a stray argument, as "qjx" is
        // below.
        row("Qt: -platform", {"-platform", "offscreen"}, A::Run);
        row("Qt: --platform", {"--platform", "offscreen"}, A::Run);
        row("Qt: -display", {"-display", ":1"}, A::Run);
        row("Qt: -style NAME", {"-style", "fusion"}, A::Run);
        row("Qt: -style=NAME", {"-style=fusion"}, A::Run);
        row("Qt: switches", {"-reverse", "-widgetcount", "-nograb"}, A::Run);
        row("Qt: window geometry and title", {"-qwindowgeometry", "800x600", "-qwindowtitle", "bench"}, A::Run);
        row("--help", {"--help"}, A::ShowHelp);
        row("-h", {"-h"}, A::ShowHelp);
        row("--help among others", {"-qjx", "--demo", "--help"}, A::ShowHelp);
        row("--version", {"--version"}, A::ShowVersion);
        // The order of the arguments does not decide the answer: a mistake comes before help, and
        // help before the version.
        row("--help wins over --version", {"--version", "--help"}, A::ShowHelp);
        row("unknown option", {"--bogus"}, A::Refuse, "Неизвестный параметр: --bogus");
        row("a mistake wins over --help", {"--help", "--bogus"}, A::Refuse, "Неизвестный параметр: --bogus");
        row("-QJX is not the switch", {"-QJX"}, A::Refuse, "Неизвестный параметр: -QJX");
        row("-qjxx is not the switch", {"-qjxx"}, A::Refuse, "Неизвестный параметр: -qjxx");
        // A word without a dash gets the message for a stray argument, not the one for an unknown
        // option. A lone dash, in the last row, still counts as an option.
        row("qjx without the dash", {"qjx"}, A::Refuse, "Лишний аргумент: qjx");
        // The NAME=value form is accepted for Qt's -style above, but an option without a value
        // does not match once "=1" is attached.
        row("--demo takes no value", {"--demo=1"}, A::Refuse, "Неизвестный параметр: --demo=1");
        row("--virtual-link without its path", {"--virtual-link"}, A::Refuse,
            "После параметра --virtual-link нужно его значение.");
        row("-platform without its name", {"-platform"}, A::Refuse, "После параметра -platform нужно его значение.");
        row("a lone dash", {"-"}, A::Refuse, "Неизвестный параметр: -");
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, problem);
        QString told;
        QCOMPARE(int(CommandLine::check(arguments, &told)), action);
        // Also holds for the accepted rows: check() must leave the message empty unless it
        // refuses.
        QCOMPARE(told, problem);
    }

    void usageAndVersion()
    {
        const QString usage = CommandLine::usage(QStringLiteral("vepe-console"));
        QVERIFY(usage.startsWith(QStringLiteral("Использование: vepe-console [параметры]\n")));
        for (const char *option : {"--demo", "--virtual-link", "-qjx", "man vepe-console", "--help", "--version", "-platform"})
            QVERIFY2(usage.contains(QLatin1String(option)), option);
        // The screenshot tool is not installed with the console: its option is not offered.
        QVERIFY(!usage.contains(QLatin1String("--screenshots")));
        // The text carries its own line end; the run of the real program below expects the same
        // line on standard output.
        QCOMPARE(CommandLine::version(), QStringLiteral("VE-PE-ZEXEL v.1.4.0.6\n"));
    }

    void display_data()
    {
        QTest::addColumn<QStringList>("environment"); // NAME=value
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("display");
        const QStringList none;
        QTest::newRow("nothing") << none << none << false;
        // A variable that is set but empty counts as absent, so the value is tested and not just
        // the name.
        QTest::newRow("empty DISPLAY") << QStringList{"DISPLAY="} << none << false;
        QTest::newRow("DISPLAY") << QStringList{"DISPLAY=:0"} << none << true;
        QTest::newRow("WAYLAND_DISPLAY") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << none << true;
        QTest::newRow("QT_QPA_PLATFORM") << QStringList{"QT_QPA_PLATFORM=offscreen"} << none << true;
        QTest::newRow("-platform") << none << QStringList{"-platform", "offscreen"} << true;
        QTest::newRow("--platform") << none << QStringList{"--platform", "offscreen"} << true;
        QTest::newRow("-display") << none << QStringList{"-display", "host:0"} << true;
        // Without a name after it, -platform selects nothing and so does not stand in for a
        // display.
        QTest::newRow("-platform without a name") << none << QStringList{"-platform"} << false;
        QTest::newRow("other options only") << QStringList{"HOME=/root"} << QStringList{"--demo", "-qjx"} << false;
    }

    void display()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(bool, display);
        // Starts empty and takes only the row's entries, so the display of the machine running the
        // test has no influence.
        QProcessEnvironment env;
        // Splits at the first "=" only: "DISPLAY=:0" gives DISPLAY and ":0", "DISPLAY=" gives an
        // empty value, and a further "=" would stay in the value.
        for (const QString &entry : environment)
            env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        QCOMPARE(CommandLine::hasDisplay(QStringList{"/opt/vepe-console"} + arguments, env), display);
    }

    // The built program on a machine without a screen.
    void theProgramWithoutAScreen_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // 0 means a question was answered, 2 a command line that was refused, 1 a good command
        // line but no display. An empty "out" or "err" demands that the stream be empty.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out"); // the start of standard output
        QTest::addColumn<QStringList>("err"); // parts of standard error
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Использование: vepe-console [параметры]"
                                << QStringList{};
        QTest::newRow("-qjx -h") << QStringList{"-qjx", "-h"} << 0 << "Использование: vepe-console" << QStringList{};
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "VE-PE-ZEXEL v.1.4.0.6\n" << QStringList{};
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                        << QStringList{"Неизвестный параметр: --bogus", "Использование: vepe-console"};
        QTest::newRow("stray argument") << QStringList{"--demo", "extra"} << 2 << ""
                                        << QStringList{"Лишний аргумент: extra", "Использование: vepe-console"};
        // --demo is a valid option, so the run gets past the argument check and stops at the
        // missing display.
        QTest::newRow("no display") << QStringList{"--demo"} << 1 << ""
                                    << QStringList{"Нет дисплея", "DISPLAY", "ssh -X", "scripts/screenshots.sh"};
    }

    void theProgramWithoutAScreen()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QStringList, err);
        QProcess program;
        program.setProcessEnvironment(withoutDisplay());
        program.start(QStringLiteral(VEPE_CONSOLE_PROGRAM), arguments);
        // The limit is 30 seconds. A program that went on running instead of answering and leaving
        // would fail here.
        QVERIFY(program.waitForFinished(30000));
        const QString output = QString::fromUtf8(program.readAllStandardOutput());
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        // Comes before the exit code is looked at, because exitCode() means nothing after a crash.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        // QVERIFY2 rather than QCOMPARE, so that a wrong code is reported together with what the
        // program wrote to standard error.
        QVERIFY2(program.exitCode() == exitCode, qPrintable(errors));
        if (out.isEmpty())
            QCOMPARE(output, QString());
        else
            QVERIFY2(output.startsWith(out), qPrintable(output));
        if (err.isEmpty())
            QCOMPARE(errors, QString());
        for (const QString &part : err)
            QVERIFY2(errors.contains(part), qPrintable(errors));
        // Qt's own complaint about the missing screen never shows.
        QVERIFY2(!errors.contains(QLatin1String("qt.qpa")), qPrintable(errors));
    }

    void qtTextsAreRussian_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("text");
        QTest::newRow("message box: Yes") << "button Yes" << "Да";
        QTest::newRow("message box: No") << "button No" << "Нет";
        QTest::newRow("message box: Cancel") << "button Cancel" << "Отмена";
        QTest::newRow("message box: Save") << "button Save" << "Сохранить";
        QTest::newRow("file dialog: accept") << "file dialog: accept" << "Сохранить";
        QTest::newRow("file dialog: file name") << "file dialog: file name" << "Имя файла:";
    }

    void qtTextsAreRussian()
    {
        QFETCH(QString, what);
        QFETCH(QString, text);
        // loadQtTranslation() needs Qt's own message file. Where the package is absent the rows
        // are skipped, not failed.
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!QFile::exists(folder + QStringLiteral("/qtbase_ru.qm")))
            QSKIP("Qt's Russian texts are not installed here (Debian: qt6-translations-l10n)");
        QTranslator translator;
        QVERIFY(loadQtTranslation(translator));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const QString shown = standardText(what);
        // Removed before the comparison, because a failing QCOMPARE leaves the slot at once. The
        // last check also needs it gone: it builds the dialog again and shows that the translator
        // made the difference.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(shown, text);
        // Without the translator the same text is Qt's English one.
        QVERIFY(standardText(what) != text);
    }

    void splashRunsThroughTheSteps()
    {
        SplashScreen splash;
        // The maximum is set before the console is built, since the steps move the bar from inside
        // Console's constructor.
        splash.SetProgressMax(Console::kStartupProgressMax);
        QCOMPARE(splash.size(), QSize(602, 345));
        QCOMPARE(splash.info->text(), QString("Инфо"));

        QList<int> positions;
        QStringList texts;
        // Notes the text at the moment the bar moves, so both lists share their indexes. Each step
        // must therefore set its text before its position.
        connect(splash.progress, &QProgressBar::valueChanged, this, [&](int v) {
            positions << v;
            texts << splash.info->text();
        });
        auto console = std::make_unique<Console>(test::EmulatedBusFactory{}, &splash);

        QCOMPARE(splash.progress->maximum(), 17);
        // Position 11 is skipped, so from there the index lags by two: texts[2] belongs to
        // position 3, but texts[11] to position 13.
        QCOMPARE(positions, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17}));
        QCOMPARE(texts.first(), QString("Загрузка главного окна"));
        QCOMPARE(texts[2], QString("Загрузка окна обновления ПО устройства"));
        QCOMPARE(texts[11], QString("Загрузка внутренних ресурсов"));
        QCOMPARE(texts.last(), QString("Загрузка окна быстрого ввода"));

        // The windows exist, hidden, before the main window is shown.
        QVERIFY(!console->main().isVisible());
        QVERIFY(!console->firmwareUpdate().isVisible());
    }

    void aSecondCopyStartsAllTheSame()
    {
        InstanceLock first(QStringLiteral("ZarvoVE-test"));
        // Taking a name already in use must neither block nor fail, only report held() as false.
        // The next slot uses the same name, so both locks have to let go when they leave scope.
        InstanceLock second(QStringLiteral("ZarvoVE-test"));
        QVERIFY(first.held());
        QVERIFY(!second.held());
    }

    // The console a language switch starts takes the lock once the one
    // before it has ended, however long that takes.
    void aRestartedCopyWaitsForTheOneBefore()
    {
        // Kept by pointer so that the lock can be ended in mid-test with reset().
        auto first = std::make_unique<InstanceLock>(QStringLiteral("ZarvoVE-test"));
        QVERIFY(first->held());
        // launch::async gives the waiting copy a thread of its own. A deferred call would run only
        // inside get(), after the first lock had gone, and would never have to wait.
        std::future<bool> restarted = std::async(std::launch::async, [] {
            return InstanceLock(QStringLiteral("ZarvoVE-test"), std::chrono::minutes(5)).held();
        });
        // The thread may ask for the lock before or after this line; the answer must be true
        // either way. Without this line it would wait out its five minutes.
        first.reset();
        QVERIFY(restarted.get());
    }

    void restartArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QStringList>("restart");
        // The lists here leave out the program path. The mark goes at the end and appears once,
        // even if the console was itself started by a restart.
        QTest::newRow("marked") << QStringList{"-qjx"} << false << QStringList{"-qjx", "--restarted"};
        QTest::newRow("marked once") << QStringList{"--restarted"} << false << QStringList{"--restarted"};
        QTest::newRow("demo chosen from the menu") << QStringList{"-qjx"} << true
                                                   << QStringList{"-qjx", "--demo", "--restarted"};
        // The current choice outweighs the original arguments: --demo is dropped when the demo was
        // left, added when it was chosen, and not doubled when it stays.
        QTest::newRow("demo left after a start on it") << QStringList{"--demo"} << false << QStringList{"--restarted"};
        QTest::newRow("still on the demo") << QStringList{"--demo"} << true << QStringList{"--demo", "--restarted"};
    }

    void restartArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, demo);
        QFETCH(QStringList, restart);
        QCOMPARE(vepe::restartArguments(arguments, demo), restart);
        // Reads the new arguments back the way the next console will, so what restartArguments()
        // writes and what consoleOptions() understands cannot drift apart.
        const ConsoleOptions options = consoleOptions(QStringList{"/opt/vepe-console"} + restart);
        QVERIFY(options.restarted);
        QCOMPARE(options.demo, demo);
        QVERIFY(!consoleOptions({"/opt/vepe-console", "--demo"}).restarted);
    }

    void languageSetting()
    {
        const LanguageRegistry reg;
        const QString here = QStringLiteral("/opt/console/vepe-console");
        const QString elsewhere = QStringLiteral("/home/user/copy/vepe-console");
        // The setting is kept per program path: 1 reads back as "ENG", 0 as "RU". Writing 1 first
        // and then 0 shows that a second write replaces the first.
        QVERIFY(reg.SetLanToRegistry(here, 1));
        QCOMPARE(reg.GetLanToRegistry(here), QString("ENG"));
        QCOMPARE(reg.GetLanToRegistry(elsewhere), QString()); // each copy has its own
        QVERIFY(reg.SetLanToRegistry(here, 0));
        QCOMPARE(reg.GetLanToRegistry(here), QString("RU"));
        // 2 names no language, so the write must report failure.
        QVERIFY(!reg.SetLanToRegistry(here, 2));
    }
};

// Supplies the application object that the dialogs, the splash screen and the console's windows
// need before they can be created.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
