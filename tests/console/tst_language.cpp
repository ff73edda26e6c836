/*
 * Drives the interface-language switch end to end by triggering main menu actions on a fixture
 * console, answering the question box, then checking the 3/66 requests on the fixture's bus, the
 * stored setting, the restart command and window visibility. The program start is replaced by a
 * recorder, so no second process is launched. Further tests call the module lookup, the settings
 * storage and the translator loading directly with temporary or made-up program paths. The tests
 * share the settings store and the module file beside the test executable, so the menu tests set
 * both up before the fixture starts the console.
 */
#include "auxiliary/language_module.h"
#include "auxiliary/language_registry.h"
#include "base/console_settings.h"
#include "console/command_line.h"
#include "console_fixture.h"
#include "diagnostics/control_values/control_values_window.h"
#include "device/transport.h"
#include "modal_answers.h"
#include "sensorbase/sensor_base_window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUrl>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

namespace {

// The language setting is kept per program path, so this is both the key the menu test reads back
// and the path it expects in the restart command.
QString program()
{
    return QCoreApplication::applicationFilePath();
}

QString moduleBesideProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kLanguageModuleName));
}

} // namespace

// The interface language: the switch from the main menu (question, 3/66,
// the setting, the restart) and where the English module is found.
class LanguageTest : public QObject
{
    Q_OBJECT

    ConsoleFixture fx;
    QStringList restarts;

    // Puts the module beside the test executable or makes sure it is absent. A QVERIFY failing in
    // here returns only from this helper, though the test is still marked as failed.
    void setModule(bool present)
    {
        // QFile::copy refuses to overwrite an existing file, so a leftover module has to go first.
        QFile::remove(moduleBesideProgram());
        if (present)
            QVERIFY(QFile::copy(QStringLiteral(VEPE_LANGUAGE_MODULE), moduleBesideProgram()));
    }

    // Bytes d0 of the 3/66 requests sent.
    QList<int> languagesSent() const
    {
        // Order and repeats are kept, so a request sent twice shows up as two entries and fails
        // the comparison with a one-element list.
        QList<int> sent;
        for (const FeatureReport &r : fx.bus->setReports())
            if (r[1] == kRequestMarker && r[2] == 3 && r[3] == 66)
                sent << r[4];
        return sent;
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Qt Test runs this after every test function and every data row, including failed ones, so a
    // module copied for one row cannot be found by the next.
    void cleanup()
    {
        fx.tearDown();
        QFile::remove(moduleBesideProgram());
    }

    void theMenuSwitch_data()
    {
        QTest::addColumn<QString>("setting"); // before; "" for none
        QTest::addColumn<bool>("module");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QMessageBox::StandardButton>("answer"); // NoButton: no question
        QTest::addColumn<QString>("settingAfter");
        QTest::addColumn<QList<int>>("sent");
        // SetLang2 asks for index 1: after Ok the device gets d0 = 1 and the setting becomes ENG.
        // SetLang1 likewise gives 0 and RU.
        QTest::newRow("none, English with the module")
            << "" << true << "SetLang2" << QMessageBox::Ok << "ENG" << QList<int>{1};
        // With no setting stored the console counts as Russian, so choosing Russian asks nothing
        // and stores nothing.
        QTest::newRow("none, Russian: already") << "" << true << "SetLang1" << QMessageBox::NoButton << "" << QList<int>{};
        QTest::newRow("none, English without the module")
            << "" << false << "SetLang2" << QMessageBox::NoButton << "" << QList<int>{};
        // What counts as already chosen comes from the setting, not from whether the module can be
        // found.
        QTest::newRow("ENG, module deleted, English: already")
            << "ENG" << false << "SetLang2" << QMessageBox::NoButton << "ENG" << QList<int>{};
        QTest::newRow("ENG, module deleted, Russian")
            << "ENG" << false << "SetLang1" << QMessageBox::Ok << "RU" << QList<int>{0};
        QTest::newRow("English, cancelled") << "RU" << true << "SetLang2" << QMessageBox::Cancel << "RU" << QList<int>{};
    }

    void theMenuSwitch()
    {
        QFETCH(QString, setting);
        QFETCH(bool, module);
        QFETCH(QString, item);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QString, settingAfter);
        QFETCH(QList<int>, sent);

        const LanguageRegistry reg;
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("VE-PE-ZEXEL"),
                  QStringLiteral("console"))
            .remove(QString());
        // The starting state is stored before connectAndPoll, because the menu mark checked below
        // must already reflect it.
        if (!setting.isEmpty())
            QVERIFY(reg.SetLanToRegistry(program(), LanguageRegistry::LangStr.indexOf(setting)));
        setModule(module);
        QVERIFY(fx.connectAndPoll());
        restarts.clear();
        // Returning true reports a successful start, which lets the console carry on to closing
        // its windows.
        fx.console->startProgram = [this](const QString &path, const QStringList &arguments) {
            restarts << path + QLatin1Char('|') + arguments.join(QLatin1Char(' '));
            return true;
        };
        auto *action = fx.main->findChild<QAction *>(item);
        QVERIFY(action);
        QCOMPARE(fx.main->findChild<QAction *>("SetLang2")->isChecked(), setting == "ENG");

        // Engineering windows open beside the main one go with it.
        const QList<QWidget *> others{&fx.console->controlValues(), &fx.console->sensorBase()};
        for (QWidget *window : others)
            window->show();

        // The answer is queued before the trigger, since trigger() runs the connected slots at
        // once and a modal question would hold it until answered.
        ModalAnswers answers;
        if (answer != QMessageBox::NoButton)
            answers.press(answer);
        action->trigger();
        QTRY_VERIFY(answers.done());
        const bool asked = answer != QMessageBox::NoButton;
        QCOMPARE(answers.seen, asked ? QStringList{"|Язык интерфейса будет изменен.\nПрограмма и прибор будут "
                                                   "перезагружены. Продолжить?"}
                                     : QStringList());
        QCOMPARE(languagesSent(), sent);
        QCOMPARE(reg.GetLanToRegistry(program()), settingAfter);
        const bool switched = !sent.isEmpty();
        // A switch must start the program exactly once. The expected arguments are built from this
        // test's own, with the first dropped because it is the program name.
        QCOMPARE(restarts,
                 switched ? QStringList{program() + QLatin1Char('|')
                                        + restartArguments(QCoreApplication::arguments().mid(1), false).join(QLatin1Char(' '))}
                          : QStringList());
        QCOMPARE(fx.main->isVisible(), !switched);
        for (QWidget *window : others)
            QCOMPARE(window->isVisible(), !switched);
        // Until the restart the mark stays on the language in use.
        QCOMPARE(fx.main->findChild<QAction *>("SetLang2")->isChecked(), setting == "ENG");
    }

    // The operator's demo, chosen from the menu, is where the restarted
    // console starts again.
    void theDemoChosenFromTheMenuComesBack()
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("VE-PE-ZEXEL"),
                  QStringLiteral("console"))
            .remove(QString());
        setModule(true);
        QVERIFY(fx.setUp(false)); // no controller: the demo is there to choose
        fx.main->show();
        QVERIFY(QTest::qWaitForWindowExposed(fx.main));
        QVERIFY(fx.waitShown());
        restarts.clear();
        fx.console->startProgram = [this](const QString &path, const QStringList &arguments) {
            restarts << path + QLatin1Char('|') + arguments.join(QLatin1Char(' '));
            return true;
        };
        fx.main->findChild<QAction *>("Demo")->trigger();
        // The demo has to be running before the language is switched, as the restart arguments are
        // expected to reflect it.
        QTRY_VERIFY(fx.session().device().demo);
        ModalAnswers answers;
        answers.press(QMessageBox::Ok);
        fx.main->findChild<QAction *>("SetLang2")->trigger();
        QTRY_VERIFY(answers.done());
        QCOMPARE(restarts.size(), 1);
        // Takes what follows the first bar and splits it, so --demo must match as a whole argument
        // and not as part of another.
        QVERIFY2(restarts.first().section(QLatin1Char('|'), 1).split(QLatin1Char(' ')).contains("--demo"),
                 qPrintable(restarts.first()));
    }

    void theModuleIsFoundBesideTheProgramThenInstalled()
    {
        QTemporaryDir prefix;
        const QString bin = prefix.filePath("bin/vepe-console");
        const QString installed = prefix.filePath("share/vepe-console/ZarvoVE1.ENG");
        const QString beside = prefix.filePath("bin/ZarvoVE1.ENG");
        QVERIFY(QDir().mkpath(prefix.filePath("bin")) && QDir().mkpath(prefix.filePath("share/vepe-console")));
        // With the module in neither place the result is an empty path.
        QCOMPARE(languageModulePath(bin), QString());
        QVERIFY(QFile::copy(QStringLiteral(VEPE_LANGUAGE_MODULE), installed));
        QCOMPARE(languageModulePath(bin), installed);
        // The installed copy stays in place, so this shows that the one beside the program takes
        // precedence.
        QVERIFY(QFile::copy(QStringLiteral(VEPE_LANGUAGE_MODULE), beside));
        QCOMPARE(languageModulePath(bin), beside);
    }

    // console.conf names the program once, readably; a choice kept the
    // earlier way (the path percent-encoded twice) is still read, and the
    // next choice replaces it.
    void theSettingNamesTheProgramOnce()
    {
        // The space makes the encoding visible: written once it is %20, while a key that was
        // already encoded has its percent sign encoded again, giving %2520.
        const QString program = QStringLiteral("/opt/bench tools/bin/vepe-console");
        const std::unique_ptr<QSettings> settings = openConsoleSettings();
        settings->remove(QString());
        settings->setValue(QStringLiteral("Locales/")
                               + QString::fromLatin1(QUrl::toPercentEncoding(program)),
                           QStringLiteral("ENG"));
        settings->sync();
        const LanguageRegistry reg;
        QCOMPARE(reg.GetLanToRegistry(program), QStringLiteral("ENG"));

        QVERIFY(reg.SetLanToRegistry(program, 0));
        QCOMPARE(reg.GetLanToRegistry(program), QStringLiteral("RU"));
        // Reads the file itself rather than a QSettings object, so the choice must have reached
        // the disk. Slashes within a key are stored as backslashes.
        QFile conf(settings->fileName());
        QVERIFY(conf.open(QIODevice::ReadOnly));
        const QByteArray text = conf.readAll();
        QVERIFY2(text.contains("opt\\bench%20tools\\bin\\vepe-console=RU"), text.constData());
        // %25 would betray the twice-encoded key and ENG its old value; both must be gone, not
        // merely overridden.
        QVERIFY2(!text.contains("%25") && !text.contains("ENG"), text.constData());
    }

    void eachCopyKeepsItsOwnLanguage()
    {
        QTemporaryDir here;
        QTemporaryDir copy;
        const QString first = here.filePath("vepe-console");
        const QString second = copy.filePath("vepe-console");
        // Both directories get the module, so only the stored setting can make the results differ.
        for (const QTemporaryDir *dir : {&here, &copy})
            QVERIFY(QFile::copy(QStringLiteral(VEPE_LANGUAGE_MODULE), dir->filePath("ZarvoVE1.ENG")));
        QVERIFY(LanguageRegistry().SetLanToRegistry(first, 1));
        QTranslator english;
        QVERIFY(loadInterfaceLanguage(english, first));
        // The translator is asked directly and never installed, so the test application's own
        // texts stay unchanged.
        QCOMPARE(english.translate("vepe::FirmwareUpdate", "Обновлено успешно"), QString("Update successful"));
        QTranslator none;
        // The second path has no setting yet, and the module lying beside it is not enough to turn
        // English on. Storing index 0, Russian, gives the same result.
        QVERIFY(!loadInterfaceLanguage(none, second));
        QVERIFY(LanguageRegistry().SetLanToRegistry(second, 0));
        QVERIFY(!loadInterfaceLanguage(none, second));
    }
};

// Supplies a main() with the application object that the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
