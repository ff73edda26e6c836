/*
 * Checks the path from the controller's input word to the pictures in the button test window. A
 * table test covers the pure mapping from bits to picture numbers; the window tests then set the
 * emulated controller's state, trigger a refresh, let the session settle and compare what is
 * shown. The fixture's request log shows what was sent, including that nothing is asked without a
 * controller.
 */
#include "session_fixture.h"
#include "device/command_catalogue.h"
#include "diagnostics/button_test/button_test_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

using Indexes = std::array<int, kInputImages.size()>;
Q_DECLARE_METATYPE(Indexes)

class ButtonTestTest : public QObject
{
    Q_OBJECT

    SessionFixture fx;

private slots:
    void pictureIndexes_data()
    {
        QTest::addColumn<quint32>("word");
        // KeyLogic1..3, Enc1Key, Enc2Key, Enc1R, Enc1L, Enc2R, Enc2L
        QTest::addColumn<Indexes>("expected");
        // A push input shows picture 0 or 1. The turn inputs have pairs of their own: right goes
        // from 4 to 5, left from 2 to 3.
        QTest::newRow("nothing") << 0u << Indexes{0, 0, 0, 0, 0, 4, 2, 4, 2};
        // 0x201 is bits 0 and 9: bit 0 sets KeyLogic1, and bit 9 moves Enc1R from 4 to 5.
        QTest::newRow("button 1 and encoder 1 right") << 0x201u << Indexes{1, 0, 0, 0, 0, 5, 2, 4, 2};
        QTest::newRow("bits 5 to 8 mean nothing") << 0x1E0u << Indexes{0, 0, 0, 0, 0, 4, 2, 4, 2};
        // 0x1010 is bits 4 and 12, so Enc2Key becomes 1 and Enc2L goes from 2 to 3.
        QTest::newRow("encoder 2 pushed, turning left") << 0x1010u << Indexes{0, 0, 0, 0, 1, 4, 2, 4, 3};
        QTest::newRow("every input") << 0xFFFFFFFFu << Indexes{1, 1, 1, 1, 1, 5, 3, 5, 3};
    }

    void pictureIndexes()
    {
        QFETCH(quint32, word);
        QFETCH(Indexes, expected);
        QCOMPARE(inputPictureIndexes(word), expected);
    }

    void windowFollowsTheInputs()
    {
        QVERIFY(fx.setUp());
        ButtonTestWindow window(*fx.session);
        QCOMPARE(window.windowTitle(), QString("Тест кнопок"));
        // As designed before the first refresh: push inputs 1, turns idle.
        QCOMPARE(window.shownIndexes(), (Indexes{1, 1, 1, 1, 1, 4, 2, 4, 2}));
        window.show();
        auto *group = window.findChild<QGroupBox *>(QStringLiteral("sGroupBox1"));
        // The group stays disabled until a read has succeeded, so the designed pictures are not
        // taken for real input.
        QVERIFY(!group->isEnabled());
        QVERIFY(window.findChild<QTimer *>(QStringLiteral("TimerUpd"))->isActive());

        fx.state()->inputStates = 0x201;
        window.refreshButtons();
        QVERIFY(fx.settle());
        QVERIFY(group->isEnabled());
        QCOMPARE(window.shownIndexes(), (Indexes{1, 0, 0, 0, 0, 5, 2, 4, 2}));
        QVERIFY(!window.findChild<QLabel *>(QStringLiteral("Enc1R"))->pixmap().isNull());

        // A failed read keeps the pictures; without a controller nothing is asked.
        fx.faults()->noAnswer.insert(emu::commandKey(cmd::ReadInputStates));
        // The state changes together with the fault: had the read got through, the pictures would
        // have gone back to idle.
        fx.state()->inputStates = 0;
        window.refreshButtons();
        QVERIFY(fx.settle());
        QCOMPARE(window.shownIndexes(), (Indexes{1, 0, 0, 0, 0, 5, 2, 4, 2}));
        fx.bus->detach(fx.path);
        QTRY_VERIFY(!fx.session->device().connected());
        // Cleared after the disconnect has been noticed, so that what is logged from here on comes
        // from the refresh below.
        fx.bus->clearLog();
        window.refreshButtons();
        QVERIFY(fx.settle());
        QVERIFY(fx.bus->requestNames().isEmpty());
    }

    void closingLeavesTheTestMode()
    {
        QVERIFY(fx.setUp());
        fx.state()->buttonTestMode = true;
        ButtonTestWindow window(*fx.session);
        window.show();
        // Drops the requests made so far; the single one expected below is then the one that
        // leaves the test mode on closing.
        fx.bus->clearLog();
        window.close();
        QVERIFY(fx.settle());
        QCOMPARE(fx.bus->requestNames(), QStringList{"3/27"});
        QVERIFY(!fx.state()->buttonTestMode);
        QVERIFY(!window.findChild<QTimer *>(QStringLiteral("TimerUpd"))->isActive());
    }
};

QTEST_MAIN(ButtonTestTest)
#include "tst_button_test.moc"
