// The session recorder inside the console: started and stopped from the
// menu, the session listed (and spared from deletion) while it is written,
// and the file holding the polls and the operator's write once stopped.

#include "console_fixture.h"
#include "recorder/session_reader.h"
#include "recorder/session_recorder.h"
#include "recorder/sessions_window/sessions_window.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

class TestRecordingInConsole : public QObject
{
    Q_OBJECT

    ConsoleFixture fx;

private slots:
    void cleanup() { fx.tearDown(); }

    void recordsFromTheMenuAndListsTheSession()
    {
        QVERIFY(fx.connectAndPoll([](emu::ControllerState &s) {
            s.serialNumber = 6060;
            s.podMeasured = 1717;
        }));
        QAction *record = fx.find<QAction>("RecordSession");
        QVERIFY(record && record->isEnabled());
        record->trigger();
        SessionRecorder &recorder = fx.console->recorder();
        QVERIFY(recorder.isRecording());
        QVERIFY(record->isChecked());
        const QString file = recorder.fileName();
        QVERIFY2(QFileInfo(file).fileName().startsWith(QLatin1String("session-6060-")), qPrintable(file));

        fx.main->pollOnce();
        QVERIFY(fx.settle());
        fx.find<QPushButton>("AdvGlowButton7")->click(); // "СБРОС В НОЛЬ": a write of the operator's
        QVERIFY(fx.settle());
        fx.main->pollOnce();
        QVERIFY(fx.settle());

        // The sessions window, from its own menu entry, lists the file
        // being written and keeps it from deletion.
        fx.find<QAction>("RecordedSessions")->trigger();
        SessionsWindow &sessions = fx.console->sessions();
        QVERIFY(QTest::qWaitForWindowExposed(&sessions));
        auto *table = sessions.findChild<QTableWidget *>(QStringLiteral("SessionTable"));
        QTRY_COMPARE(table->rowCount(), 1);
        QVERIFY2(table->item(0, 1)->text().contains(QStringLiteral("идёт запись")), qPrintable(table->item(0, 1)->text()));

        record->trigger();
        QVERIFY(!recorder.isRecording());
        QVERIFY(!record->isChecked());
        QTRY_VERIFY(!table->item(0, 1)->text().contains(QStringLiteral("идёт запись")));

        // The writer closes the file on its own thread.
        std::optional<RecordedSession> recorded;
        const auto holdsTheRun = [&] {
            QString error;
            recorded = readSessionFile(file, &error);
            if (!recorded || recorded->samples.size() < 2)
                return false;
            return std::any_of(recorded->events.begin(), recorded->events.end(), [](const RecordedEvent &e) {
                // Who asked: the window and the control the operator worked.
                return e.kind == QLatin1String("write") && e.name == QLatin1String("ResetSetpoints")
                       && e.asker == QLatin1String("vepe::MainWindow/AdvGlowButton7");
            });
        };
        QTRY_VERIFY(holdsTheRun());
        QCOMPARE(recorded->facts.value(QStringLiteral("serial_number")), QStringLiteral("6060"));
        QCOMPARE(recorded->samples.back().podMeasured, std::optional<std::uint16_t>(1717));
    }
};

QTEST_MAIN(TestRecordingInConsole)
#include "tst_recording_in_console.moc"
