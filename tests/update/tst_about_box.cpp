// The about box, driven as the console drives it: through the connection
// the main window shows.

#include "auxiliary/about_box.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace vepe;

Q_DECLARE_METATYPE(vepe::ConnectionState)

namespace {

// The arguments of one followConnection() call; a test row is a list of them, replayed in order on
// a fresh box.
struct Step
{
    ConnectionState state;
    QString name;
    // One byte for each part of the version, highest first: 0x01040005 is shown as 1.4.0.5.
    std::uint32_t firmware;
};

} // namespace

// The data table stores its columns as QVariant, which needs the list type declared, and only once
// Step is complete.
Q_DECLARE_METATYPE(QList<Step>)

class AboutBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void shows_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QString>("logo");
        QTest::addColumn<QString>("firmware");
        const auto D = ConnectionState::Disconnected;
        const auto C = ConnectionState::Connected;
        const auto B = ConnectionState::Bootloader;
        QTest::newRow("before any connection") << QList<Step>{} << "VE-PE-ZEXEL" << "Версия ПО устройства: -----";
        QTest::newRow("connected") << QList<Step>{{C, "Zarvo VE", 0x01040005}} << "Zarvo VE"
                                   << "Версия ПО устройства: 1.4.0.5";
        QTest::newRow("after a disconnection the last version stays")
            << QList<Step>{{C, "Zarvo VE", 0x01040005}, {D, "VE-PE-ZEXEL", 0}} << "VE-PE-ZEXEL"
            << "Версия ПО устройства: 1.4.0.5";
        // A firmware of 0 leaves the shown version alone when it comes with the bootloader or a
        // disconnection. The last row holds the counterpart: 0 from a connected controller
        // replaces the version with dashes.
        QTest::newRow("the bootloader keeps it too")
            << QList<Step>{{C, "LX.PE", 0x01020304}, {B, "LX.PE", 0}} << "LX.PE" << "Версия ПО устройства: 1.2.3.4";
        QTest::newRow("the next connection replaces it")
            << QList<Step>{{C, "Zarvo VE", 0x01040005}, {D, "VE-PE-ZEXEL", 0}, {C, "Zarvo PE", 0x01050000}}
            << "Zarvo PE" << "Версия ПО устройства: 1.5.0.0";
        QTest::newRow("demo mode") << QList<Step>{{C, "ДЕМО РЕЖИМ", 0x01040005}} << "ДЕМО РЕЖИМ"
                                   << "Версия ПО устройства: 1.4.0.5";
        QTest::newRow("a controller that says 0")
            << QList<Step>{{C, "Zarvo VE", 0x01040005}, {C, "Zarvo VE", 0}} << "Zarvo VE"
            << "Версия ПО устройства: -----";
    }

    void shows()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(QString, logo);
        QFETCH(QString, firmware);
        AboutBox box(0x01040006);
        for (const Step &s : steps)
            box.followConnection(s.state, s.name, s.firmware);
        box.showCentred();
        QCOMPARE(box.lbLogo->text(), logo);
        QCOMPARE(box.VerFW->text(), firmware);
        QCOMPARE(box.VerPC->text(), QString("Версия программы: 1.4.0.6"));
    }

    void looks()
    {
        AboutBox box(0x01040006);
        QCOMPARE(box.objectName(), QString("AboutBox"));
        QCOMPARE(box.windowTitle(), QString("About"));
        QCOMPARE(box.size(), QSize(526, 260));
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(box.lbLogo->y(), 91);
        QCOMPARE(box.VerPC->y(), 179);
        QCOMPARE(box.VerFW->y(), 201);
        QCOMPARE(box.lbLogo->font().pixelSize(), 40);
        QCOMPARE(box.VerPC->font().pixelSize(), 15);
        // The name is centred across the whole width.
        QCOMPARE(box.lbLogo->geometry().center().x(), box.rect().center().x());

        box.showCentred();
        // The box is 526 by 260, so its last column is 525 and its last row 259. The four edge
        // samples sit at or near the middle of each side, and (5, 5) lies inside the frame.
        const QImage image = box.grab().toImage();
        // Grey edges, black translucent inside.
        QCOMPARE(image.pixelColor(0, 130).red(), 0x80);
        QCOMPARE(image.pixelColor(525, 130).red(), 0x80);
        QCOMPARE(image.pixelColor(263, 0).red(), 0x80);
        QCOMPARE(image.pixelColor(263, 259).red(), 0x80);
        QCOMPARE(image.pixelColor(5, 5).alpha(), 150);
        QCOMPARE(image.pixelColor(5, 5).red(), 0);
    }

    void closesByItself()
    {
        AboutBox box(0x01040006);
        box.showCentred();
        QVERIFY(box.Timer1->isActive());
        QCOMPARE(box.Timer1->interval(), 5000);
        QVERIFY(box.Timer1->isSingleShot());
        // Every show starts the five seconds afresh.
        box.Timer1->stop();
        // With the timer stopped by hand and the box hidden, only the second showCentred() can
        // make the timer active again.
        box.hide();
        box.showCentred();
        QVERIFY(box.Timer1->isActive());
        // Shortened after the real interval has been checked, so that the test needn't wait five
        // seconds for the box to go.
        box.Timer1->setInterval(50);
        box.Timer1->start();
        QTRY_VERIFY(!box.isVisible());
        QVERIFY(!box.Timer1->isActive());
    }

    void closesOnAClick_data()
    {
        QTest::addColumn<QString>("where"); // a control's name, or empty for the box
        QTest::newRow("the box") << "";
        QTest::newRow("the name") << "lbLogo";
        QTest::newRow("a version") << "VerFW";
    }

    void closesOnAClick()
    {
        QFETCH(QString, where);
        AboutBox box(0x01040006);
        box.followConnection(ConnectionState::Connected, "Zarvo VE", 0x01040005);
        box.showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // An empty name takes the box itself. A name that matches no label gives null, which the
        // next check catches before it is used.
        QWidget *target = where.isEmpty() ? static_cast<QWidget *>(&box) : box.findChild<QLabel *>(where);
        QVERIFY(target);
        // The click is given to the box, at the target's centre converted into the box's
        // coordinates.
        const QPoint inBox = target->mapTo(&box, target->rect().center());
        QTest::mouseClick(&box, Qt::LeftButton, {}, inBox);
        // Nothing waits between the click and these checks, so the box has to hide and stop its
        // timer while the click is being handled.
        QVERIFY(!box.isVisible());
        QVERIFY(!box.Timer1->isActive());
    }
};

// Widgets need a full QApplication, which this main sets up before the tests run.
QTEST_MAIN(AboutBoxTest)
#include "tst_about_box.moc"
