/*
 * Runs whole firmware updates through the console's update window against an emulated controller
 * and compares what the controller received, the order of requests and what the window finally
 * says. A typical test shapes the emulated state through openWindow, presses the start button,
 * lets the event loop run until the hint text reaches its final wording, and then reads the
 * emulator and the bus log. Message boxes block the code that opens them, so their answers have to
 * be queued before the press. The fixture is shared by the test functions and torn down after each
 * of them, so no test builds on another.
 */
#include "base/version_text.h"
#include "console/main_window/interface_form.h"
#include "console_fixture.h"
#include "message_box_answer.h"
#include "device/command_catalogue.h"
#include "modal_answers.h"
#include "settings_file/device_params.h"
#include "settings_file/settings_exchange.h"
#include "update/firmware/firmware_images.h"
#include "widgets/header_bar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

using Setup = std::function<void(emu::ControllerState &)>;
// Lets a Setup travel through QTest::addColumn and QFETCH, as the table of faults needs. The macro
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Setup)

namespace {

// Upper bound in milliseconds for a wait that spans a whole update. The QTRY macros return as soon
// as their condition holds, so a passing run does not spend the 30 seconds.
constexpr int kUpdateMs = 30000;

// Title and text of the box, joined by "|" in the form ModalAnswers records them. The fault test
// also uses it to tell apart the faults after which the window closes.
const QString kLostController =
    QStringLiteral("Ошибка|Ошибка обновления!\n- Проверьте, подключен ли кабель USB, если нет, то подключите его  и "
                   "повторите операцию заново.\n- Проверьте, включено ли устройство, если нет, то включите его и "
                   "повторите операцию заново.");

// Fills a table with consecutive numbers, so tuned(100) is 100, 101, 102 and so on. Neighbouring
// cells differ, and tuned(200) differs from it by 100 in each cell, so shifted or exchanged tables
// fail a comparison.
TRegulatorTable tuned(std::uint16_t first)
{
    TRegulatorTable table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<std::uint16_t>(first + i);
    return table;
}

// A controller newer than the built-in image: nothing is offered after the
// connection, and an update visibly changes its version.
void newerFirmware(emu::ControllerState &s)
{
    s.firmwareVersion = 0x01050000;
    s.bootVersion = 0x01020004; // as built in: no bootloader rewrite
    s.regTableVE = tuned(100);
    s.regTablePE = tuned(200);
}

} // namespace

// The firmware update window in the console against the emulated
// controller: the switch to the bootloader, the transfers, the parameter
// restore, the backup and the faults.
class FirmwareUpdateTest : public QObject
{
    Q_OBJECT

    ConsoleFixture fx;

    QString hint() const { return fx.frUpdate->Hint->text(); }
    QPushButton *start() const { return fx.frUpdate->ButtonStartUpdate; }

    // The window shown without a modal loop, the waits short.
    bool openWindow(const Setup &setup)
    {
        // The setup is handed to the connection because the console reads the version, the serial
        // number and the tables from the controller; values changed later could miss what it has
        // already read.
        if (!fx.connectAndPoll(setup))
            return false;
        // The hints expected in the table of faults speak of 1 s, 1 s and 3 s. Changing these
        // limits means changing those texts as well.
        fx.frUpdate->update().limits = {std::chrono::milliseconds(1500), std::chrono::milliseconds(1000),
                               std::chrono::milliseconds(3000)};
        fx.frUpdate->update().bootReadyTimer->setInterval(20);
        fx.frUpdate->show();
        return QTest::qWaitForWindowExposed(fx.frUpdate);
    }

    QStringList backups() const
    {
        // The pattern matches plain files in the fixture's data folder. With no backup the list is
        // empty, so the tests compare its size before they take the first name.
        return QDir(fx.dataFolder->path()).entryList({QStringLiteral("backup-*.cfg")}, QDir::Files);
    }

    // The requests after the controller came back, as "group/code".
    QStringList restoreRequests() const
    {
        // Takes three names starting at the first "3/33", the first table write. A log that ends
        // sooner gives a shorter list and one without that request an empty list, so either fails
        // the comparison instead of reading past the end.
        const QStringList names = fx.bus->requestNames();
        const qsizetype from = names.indexOf(QStringLiteral("3/33"));
        return from < 0 ? QStringList() : names.mid(from, 3);
    }

private slots:
    // The demo controller's firmware is older than the built-in image, but
    // there is nothing to update in it: no offer, no window.
    void noOfferForTheDemoController()
    {
        QVERIFY(fx.setUp(false));
        fx.main->show();
        QVERIFY(QTest::qWaitForWindowExposed(fx.main));
        QVERIFY(fx.waitShown());
        fx.main->findChild<QAction *>(QStringLiteral("Demo"))->trigger();
        // The demo is reached through the event loop after the action. The offer must wait for the
        // flag, or it would be judged by the state before the demo.
        QTRY_VERIFY(fx.session().device().demo);
        fx.frUpdate->offerFirmwareUpdate(fx.main);
        QVERIFY(!fx.frUpdate->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Sends QStandardPaths to its separate test locations, so a run does not touch the files of
    // the person who starts it.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs after each test function and after each data row, also when a check failed and left the
    // function early.
    void cleanup() { fx.tearDown(); }

    // Follows the normal path to its end: the tables are backed up, the image replaces the
    // application, the defaults are written, and one more press brings the tuned tables back from
    // the backup.
    void anApplicationUpdateEndsWithTheDefaultsAndTheBackupOffered()
    {
        QVERIFY(openWindow([](emu::ControllerState &s) {
            newerFirmware(s);
            s.serialNumber = 4321;
        }));
        const QByteArray image = firmwareImage(FirmwareImage::Application);
        const TDeviceParams defaults = defaultDeviceParams();

        start()->click();
        QVERIFY(fx.settle());
        // The transfer, the restart and the table writes go on in the event loop after the click.
        // The final hint is therefore the signal that the emulator's state may be compared.
        QTRY_COMPARE_WITH_TIMEOUT(hint(), QString("Параметры применены"), kUpdateMs);

        const emu::BootloaderState &boot = fx.state()->boot;
        // The bootloader already has the built-in version, so the application is the one image
        // sent. The last four bytes of the image are not part of what the bootloader stores, hence
        // the shortened comparison below.
        QCOMPARE(boot.imagesReceived, 1);
        QCOMPARE(boot.firmwareReceived, image.left(image.size() - 4));
        QCOMPARE(fx.state()->firmwareVersion, 0x01040200u);
        QVERIFY(!fx.controller->isBootloader());
        QCOMPARE(fx.state()->regTableVE, defaults.PID_VE);
        QCOMPARE(fx.state()->regTablePE, defaults.PID_PE);
        QCOMPARE(restoreRequests(), QStringList({"3/33", "3/34", "8"}));
        QVERIFY(start()->isEnabled());
        // A timer still running would keep driving an update that is already finished.
        QVERIFY(!fx.frUpdate->update().progressTimer->isActive());

        // The backup holds what the controller held before.
        QCOMPARE(backups().size(), 1);
        // The serial number given in the setup, 4321, is part of the file name.
        QVERIFY(backups().first().startsWith("backup-4321-"));
        // The report names the file and its folder.
        QVERIFY(fx.report().contains(QString("Резервная копия: %1 (папка %2)")
                                         .arg(backups().first(), QDir::toNativeSeparators(fx.dataFolder->path()))));
        TDeviceParams saved;
        QVERIFY(openSettingsFile(QDir(fx.dataFolder->path()).filePath(backups().first()), saved).ok);
        // The controller holds the defaults by now. Finding tuned(100) and tuned(200) in the file
        // shows that it was written before the tables were replaced.
        QCOMPARE(saved.PID_VE, tuned(100));
        QCOMPARE(saved.PID_PE, tuned(200));

        // One press writes the tuned tables back.
        QVERIFY(fx.frUpdate->ButtonRestoreBackup->isVisible());
        // The update has applied parameters already, so the count is taken here and the press must
        // raise it by exactly one.
        const int applied = fx.state()->parametersApplied;
        fx.frUpdate->ButtonRestoreBackup->click();
        QVERIFY(fx.settle());
        QCOMPARE(fx.state()->regTableVE, tuned(100));
        QCOMPARE(fx.state()->regTablePE, tuned(200));
        QCOMPARE(fx.state()->parametersApplied, applied + 1);
        QVERIFY(!fx.frUpdate->ButtonRestoreBackup->isVisible());
    }

    // One press covers two images here. Version 0x01000002 is below the built-in 0x01020004, so
    // the bootloader is replaced first, the window waits until it is ready, and the application
    // follows.
    void anOldBootloaderIsRewrittenFirstWithOnePress()
    {
        QVERIFY(openWindow([](emu::ControllerState &s) {
            newerFirmware(s);
            s.bootVersion = 0x01000002;
            // After the rewrite the bootloader answers three reads as busy. The later check that
            // none are left shows that the window kept asking until the bootloader was ready.
            s.boot.busyReadsAfterRewrite = 3;
        }));
        QList<FirmwareUpdate::Stage> stages;
        connect(&fx.frUpdate->update(), &FirmwareUpdate::stageChanged, this,
                [&](FirmwareUpdate::Stage stage) { stages << stage; });
        start()->click();
        QVERIFY(fx.settle());
        QTRY_COMPARE_WITH_TIMEOUT(hint(), QString("Параметры применены"), kUpdateMs);

        const emu::BootloaderState &boot = fx.state()->boot;
        const QByteArray bootImage = firmwareImage(FirmwareImage::Bootloader);
        QCOMPARE(boot.imagesReceived, 2);
        QCOMPARE(boot.bootloaderReceived, bootImage.left(bootImage.size() - 4));
        QCOMPARE(fx.state()->bootVersion, 0x01020004u);
        QCOMPARE(boot.busyReadsLeft, 0);
        QCOMPARE(fx.state()->firmwareVersion, 0x01040200u);
        QVERIFY(!fx.main->display().bootUpdateNeeded);
        using Stage = FirmwareUpdate::Stage;
        // Flashing appears twice, first for the bootloader and then for the application, with the
        // wait between them. A missing wait or a repeated stage makes the lists differ.
        QCOMPARE(stages, (QList<Stage>{Stage::BackingUp, Stage::SwitchingToBootloader, Stage::Flashing,
                                       Stage::WaitingForBootloader, Stage::Flashing, Stage::RestoringTables,
                                       Stage::Idle}));
        // The bootloader announcement came before its image, the firmware after.
        const QStringList names = fx.bus->requestNames();
        // indexOf gives -1 for a missing name, which would be smaller than any position found. The
        // check for >= 0 keeps a missing announcement from passing.
        QVERIFY(names.indexOf("10") >= 0 && names.indexOf("10") < names.lastIndexOf("5"));
    }

    void configurationFiles_data()
    {
        QTest::addColumn<quint32>("firmware");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("minimumRevision");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QMessageBox::StandardButton>("confirm");
        QTest::newRow("1.3.1.0 refuses") << 0x01030100u << QByteArray("x") << 0
                                         << QStringList{"Zarvo VE-1 Обновление ПО устройства|Данная версия ПО не "
                                                        "поддерживает эту функцию."}
                                         << "Обновление программы устройства" << QMessageBox::NoButton;
        QTest::newRow("1.3.1.1, empty file") << 0x01030101u << QByteArray() << 0 << QStringList() << "Обновлено успешно"
                                             << QMessageBox::Yes;
        // The file is one byte repeated, so its revision reads as 7 wherever it is stored. It
        // equals the minimum of 7 and passes, while the file of threes in the last row is turned
        // down.
        QTest::newRow("two blocks") << 0x01040200u << QByteArray(200, '\x07') << 7 << QStringList()
                                    << "Обновлено успешно" << QMessageBox::Yes;
        QTest::newRow("declined") << 0x01040200u << QByteArray(200, '\x07') << 7 << QStringList()
                                  << "Обновление программы устройства" << QMessageBox::No;
        QTest::newRow("revision error") << 0x01040200u << QByteArray(200, '\x03') << 7
                                        << QStringList{"Ошибка|Ошибка ревизия файла настроек."}
                                        << "Обновлено с ошибкой" << QMessageBox::Yes;
    }

    void configurationFiles()
    {
        QFETCH(quint32, firmware);
        QFETCH(QByteArray, file);
        QFETCH(int, minimumRevision);
        QFETCH(QStringList, messages);
        QFETCH(QString, hint);
        QFETCH(QMessageBox::StandardButton, confirm);
        QVERIFY(openWindow([&](emu::ControllerState &s) {
            s.firmwareVersion = firmware;
            s.boot.minimumConfigRevision = static_cast<std::uint8_t>(minimumRevision);
        }));
        const QString path = QDir(fx.dataFolder->path()).filePath("settings.hupd");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();

        ModalAnswers answers;
        // Repeats the limit from the table: 0x01030101 is accepted, 0x01030100 is not. A new row
        // needs no flag of its own, but has to fit this condition.
        const bool accepted = firmware > 0x01030100u;
        QString question;
        if (accepted) {
            // The answers are queued in the order the dialogs open: the file choice, the question,
            // then the result messages.
            answers.choose(path);
            answers.press(confirm);
            // The first arg fills in the size and the second the warning. A file of 200 bytes
            // gives "(200 байт)?" with nothing after it, an empty one "(0 байт)?" followed by the
            // line saying that it is empty.
            question = QString("Файл конфигурации|Передать в прибор файл конфигурации settings.hupd (%1 байт)?%2\n\n"
                               "Прибор перейдёт в режим загрузчика, загрузчик сам проверит файл. После передачи "
                               "прибор останется в режиме загрузчика, пока его не выключат и не включат снова.")
                           .arg(file.size())
                           .arg(file.isEmpty() ? "\nФайл пуст." : "");
        }
        for (int i = 0; i < messages.size(); ++i)
            answers.press(QMessageBox::Ok);
        fx.frUpdate->butFileConfig->click();
        QVERIFY(fx.settle());
        // The fetched hint hides the member function of the same name, so the function is called
        // through this.
        QTRY_VERIFY_WITH_TIMEOUT(answers.done() && this->hint() == hint, kUpdateMs);
        QCOMPARE(answers.seen, accepted ? QStringList{question} + messages : messages);
        // The comparison works both ways: the text must be in the report after a success and must
        // be absent after a refusal, a declined question or a revision error.
        QVERIFY(fx.frUpdate->butFileConfig->isEnabled());
        // After a file that went out whole the report says how to leave the bootloader.
        QCOMPARE(fx.report().contains("Файл конфигурации передан. Прибор в режиме загрузчика: чтобы вернуться в "
                                      "рабочую программу, выключите и включите прибор."),
                 hint == "Обновлено успешно");
        if (confirm == QMessageBox::No) {
            QVERIFY(!fx.controller->isBootloader()); // nothing was sent
            return;
        }

        const emu::BootloaderState &boot = fx.state()->boot;
        if (firmware <= 0x01030100u) {
            QVERIFY(!fx.controller->isBootloader()); // nothing was sent
            return;
        }
        QVERIFY(fx.controller->isBootloader());
        if (hint == "Обновлено успешно") {
            QCOMPARE(boot.configurationReceived, file);
            // Rounds up to blocks of 128 bytes: 200 bytes give 327 / 128 = 2 blocks and an empty
            // file gives 127 / 128 = 0.
            QCOMPARE(boot.blocksReceived, (int(file.size()) + 127) / 128);
        } else {
            QCOMPARE(boot.configurationsAbandoned, 1);
            QVERIFY(boot.configurationReceived.isEmpty());
        }
    }

    // An empty message means that no box is expected and the hint alone tells the operator what
    // happened. This holds for the three waits that run out; the two broken transfers do show a
    // box.
    void faultsEndWithTheirMessageAndTheButtonBack_data()
    {
        QTest::addColumn<Setup>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("hint");
        QTest::newRow("a block refused") << Setup([](emu::ControllerState &s) { s.boot.failBlock = 100; })
                                         << kLostController << "Обновлено с ошибкой";
        QTest::newRow("gone after block 50") << Setup([](emu::ControllerState &s) { s.boot.vanishAfterBlock = 50; })
                                             << kLostController << "Обновлено с ошибкой";
        // The setup is empty because this fault lies in the requests and not in the controller's
        // state. The test recognises the row by its name and injects the fault there, so renaming
        // the row disables it.
        QTest::newRow("never enters the bootloader")
            << Setup([](emu::ControllerState &) {}) << QString()
            << "Прибор не перешёл в режим загрузчика за 1 с. Выключите и включите прибор, затем повторите обновление.";
        // The old bootloader version is needed here: with the built-in one there would be no
        // rewrite and no wait to run out.
        QTest::newRow("bootloader never ready") << Setup([](emu::ControllerState &s) {
            s.bootVersion = 0x01000002;
            s.boot.busyReadsAfterRewrite = -1;
        }) << QString() << "Загрузчик не сообщил о готовности за 1 с. Выключите и включите прибор, затем повторите "
                           "обновление.";
        QTest::newRow("application never back")
            << Setup([](emu::ControllerState &s) { s.boot.applicationReturns = false; }) << QString()
            << "Прибор не вернулся в рабочую программу за 3 с. Выключите и включите прибор; если он не "
               "запустится, повторите обновление.";
    }

    void faultsEndWithTheirMessageAndTheButtonBack()
    {
        QFETCH(Setup, fault);
        QFETCH(QString, message);
        QFETCH(QString, hint);
        // The fault runs after newerFirmware, so a row can override what that sets, as the row
        // with the old bootloader version does.
        QVERIFY(openWindow([&](emu::ControllerState &s) {
            newerFirmware(s);
            fault(s);
        }));
        if (QTest::currentDataTag() == QByteArray("never enters the bootloader"))
            fx.faults()->failSetOf.insert(emu::commandKey(cmd::EnterBootloader));

        ModalAnswers answers;
        if (!message.isEmpty())
            answers.press(QMessageBox::Ok);
        start()->click();
        QVERIFY(fx.settle());
        QTRY_VERIFY_WITH_TIMEOUT(answers.done() && this->hint() == hint, kUpdateMs);
        QCOMPARE(answers.seen, message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY(start()->isEnabled());
        QVERIFY(!fx.frUpdate->busy());
        // After the lost controller's box the window closes; a wait that
        // ran out keeps it open with its word on what to do.
        QCOMPARE(fx.frUpdate->isVisible(), message != kLostController);
        // The defaults were never written.
        QVERIFY(!fx.bus->requestNames().contains("3/33"));
        QCOMPARE(fx.state()->regTableVE, tuned(100));
    }

    // The controller vanishes half way through the image and comes back
    // with its old application while the error box is still open: the
    // factory tables are not written over its tuned ones.
    void aControllerLostMidFlashGetsNoDefaultsWhenItReturns()
    {
        // The order matters: the box must still be open when the controller returns, so the
        // reconnection takes place inside the callback and OK is pressed at its end.
        QVERIFY(openWindow([](emu::ControllerState &s) {
            newerFirmware(s);
            s.boot.vanishAfterBlock = 50;
        }));
        bool back = false;
        whenModal([&](QWidget *box) {
            // Back as it was: the old application, its tables.
            fx.state()->identityWord = kAppIdentityWord;
            fx.busOwner->reattach(fx.path);
            // The progress step is then called by hand several times, which gives the update every
            // chance to take the returned application for its own result without waiting for the
            // timer.
            back = QTest::qWaitFor([this] { return fx.session().device().controllerApplication(); }, 20000);
            for (int i = 0; i < 5; ++i)
                fx.frUpdate->update().progressTick();
            fx.settle();
            qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
        });
        start()->click();
        QTRY_VERIFY_WITH_TIMEOUT(back, kUpdateMs);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The same steps again with the box gone, since the update could also go on wrongly after
        // the answer.
        for (int i = 0; i < 5; ++i)
            fx.frUpdate->update().progressTick();
        QVERIFY(fx.settle());
        QCOMPARE(hint(), QString("Обновлено с ошибкой"));
        const QStringList sent = fx.bus->requestNames();
        QVERIFY2(!sent.contains("3/33") && !sent.contains("3/34"), qPrintable(sent.join(", ")));
        QCOMPARE(fx.state()->regTableVE, tuned(100));
    }

    // Unplugged half way through on a starved machine (every transfer waits
    // 150 ms, longer than a reply once took): the controller that comes
    // back in its bootloader is shown as such with its versions, and one
    // press in the window, opened again, flashes it.
    void anInterruptedUpdateRestartsWithOnePressOnAStarvedMachine()
    {
        QVERIFY(openWindow([](emu::ControllerState &s) {
            newerFirmware(s);
            s.boot.vanishAfterBlock = 50;
        }));
        ModalAnswers answers;
        answers.press(QMessageBox::Ok);
        start()->click();
        QTRY_VERIFY_WITH_TIMEOUT(answers.done(), kUpdateMs);
        QCOMPARE(answers.seen, QStringList{kLostController});
        QTRY_VERIFY(!fx.frUpdate->isVisible());

        // The delay is set before the controller is attached again, so the whole reconnection runs
        // on slow transfers.
        fx.bus->delayMs = 150;
        // Without this the emulated controller would vanish again after block 50 of the second
        // attempt.
        fx.state()->boot.vanishAfterBlock = -1;
        fx.busOwner->reattach(fx.path);
        QTRY_COMPARE_WITH_TIMEOUT(fx.find<QLabel>("StatusPanel0")->text(), QString("Загрузчик"), kUpdateMs);
        const QString bootVersion = versionDotted(fx.state()->bootVersion);
        QTRY_VERIFY2(fx.report().join('\n').contains(bootVersion), qPrintable(fx.report().join('\n')));
        // The image has at least 100 blocks, as the refused block 100 in the table of faults
        // shows. At 150 ms each these alone would take 15 of the 30 seconds allowed.
        fx.bus->delayMs = 0;

        fx.frUpdate->show();
        QVERIFY(start()->isEnabled());
        start()->click();
        QVERIFY(fx.frUpdate->busy());
        QTRY_COMPARE_WITH_TIMEOUT(hint(), QString("Параметры применены"), kUpdateMs);
        // The broken transfer does not count as a received image, so the total is one and not two.
        QCOMPARE(fx.state()->boot.imagesReceived, 1);
        QCOMPARE(fx.state()->firmwareVersion, 0x01040200u);
    }

    void theOfferAfterConnection_data()
    {
        QTest::addColumn<quint32>("firmware");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("consoleEnds");
        QTest::newRow("1.3.0.0: critical")
            << 0x01030000u << "Доступно обновление ПО устройства: v.1.4.2.0 критическое обновление." << true;
        QTest::newRow("1.4.1.0: not critical") << 0x01040100u << "Доступно обновление ПО устройства: v.1.4.2.0"
                                               << false;
    }

    void theOfferAfterConnection()
    {
        QFETCH(quint32, firmware);
        QFETCH(QString, hint);
        QFETCH(bool, consoleEnds);
        QVERIFY(fx.setUp());
        // The version has to be in place before the main window is shown, because showing it
        // starts the connection that leads to the offer.
        fx.state()->firmwareVersion = firmware;
        QString shownHint;
        bool critical = false;
        int sentBeforeClosing = -1;
        QTimer closer;
        closer.setInterval(10);
        // The offer is modal, so this timer does the looking from inside its event loop. It notes
        // what the window shows, then closes it so that the console can go on.
        connect(&closer, &QTimer::timeout, this, [&] {
            if (QApplication::activeModalWidget() != fx.frUpdate)
                return;
            closer.stop();
            shownHint = this->hint();
            critical = fx.frUpdate->CriticalUpdate;
            sentBeforeClosing = int(fx.bus->setReports().size());
            fx.frUpdate->close();
        });
        closer.start();
        fx.main->show();
        // The count starts at -1, so zero or more means that the offer was seen. It later marks
        // where requests sent after the closing would begin in the log.
        QTRY_VERIFY_WITH_TIMEOUT(sentBeforeClosing >= 0, 10000);
        QCOMPARE(shownHint, hint);
        QCOMPARE(critical, consoleEnds);
        // Closing a critical offer also ends the console, while after an ordinary one the main
        // window stays.
        QTRY_COMPARE(fx.main->isVisible(), !consoleEnds);
        // Closing sends nothing to the controller.
        if (consoleEnds)
            QCOMPARE(fx.bus->requestNames().mid(sentBeforeClosing).join(","), QString());
    }
};

QTEST_MAIN(FirmwareUpdateTest)
#include "tst_firmware_update.moc"
