/*
 * Pins down the rules that turn raw controller numbers into panel text, and pump types, models and
 * versions into captions and limits. The functions under test are called directly, with no window
 * or controller. Where a test has a _data partner, Qt Test runs it once for each row of that
 * table. The default locale is the one piece of shared state touched, and the test that changes it
 * sets it back at its end.
 */
#include "base/version_text.h"
#include "console/main_window/display_rules.h"

#include <QtTest>

using namespace vepe;

class DisplayRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Every text fills four digit places, padded with blanks on the left; the decimal comma takes
    // no place of its own, so 123 tenths give " 12,3". Four dashes stand for a value that is not
    // to be shown.
    void values_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("pumpType");
        QTest::addColumn<QString>("shown");

        // 5000 is the last measured value shown and 5001 already gives dashes, while 0 is a real
        // reading and stays visible.
        QTest::newRow("measured 630") << "measured" << 630 << 1 << " 630";
        QTest::newRow("measured 5000") << "measured" << 5000 << 1 << "5000";
        QTest::newRow("measured 5001") << "measured" << 5001 << 1 << "----";
        QTest::newRow("measured 0") << "measured" << 0 << 1 << "   0";
        QTest::newRow("setpoint 25") << "setpoint" << 25 << 1 << "  25";
        QTest::newRow("setpoint 1700") << "setpoint" << 1700 << 1 << "1700";
        // The measured limit of 5000 does not apply to setpoints; it is manual mode that blanks
        // them.
        QTest::newRow("setpoint 6000 above the wheel") << "setpoint" << 6000 << 1 << "6000";
        QTest::newRow("setpoint in manual mode") << "manual setpoint" << 1700 << 1 << "----";
        // Tenths, shown for pump type 1 alone; 5 keeps its leading zero as "0,5".
        QTest::newRow("advance 123 under VE") << "advance" << 123 << 1 << " 12,3";
        QTest::newRow("advance 5 under VE") << "advance" << 5 << 1 << "  0,5";
        QTest::newRow("advance under PE") << "advance" << 123 << 2 << "----";
        QTest::newRow("advance under ZEXEL") << "advance" << 123 << 3 << "----";
        QTest::newRow("delivery current 123") << "delivery current" << 123 << 1 << " 1,23";
        QTest::newRow("delivery current 5") << "delivery current" << 5 << 1 << " 0,05";
        // The last digit is cut off, not rounded, and the rest read as hundredths: 1999 becomes
        // 199 and shows "1,99", where rounding would give "2,00". Likewise 5 becomes 0.
        QTest::newRow("advance current 1234") << "advance current" << 1234 << 1 << " 1,23";
        QTest::newRow("advance current 1999 keeps 1 A") << "advance current" << 1999 << 1 << " 1,99";
        QTest::newRow("advance current 5") << "advance current" << 5 << 1 << " 0,00";
        QTest::newRow("advance current 12345") << "advance current" << 12345 << 1 << "12,34";
        // Tenths for pump types 1 and 3. Type 2 and an unknown type such as 7 give dashes, whereas
        // a reading of 0 is shown.
        QTest::newRow("temperature 203 VE") << "temperature" << 203 << 1 << " 20,3";
        QTest::newRow("temperature 0 ZEXEL") << "temperature" << 0 << 3 << "  0,0";
        QTest::newRow("temperature PE") << "temperature" << 203 << 2 << "----";
        QTest::newRow("temperature unknown pump") << "temperature" << 203 << 7 << "----";
    }

    void values()
    {
        QFETCH(QString, rule);
        QFETCH(int, value);
        QFETCH(int, pumpType);
        QFETCH(QString, shown);
        // Rows carry plain int, so a new row must stay within 65535 here: 70000 would silently
        // wrap to 4464.
        const auto v = static_cast<std::uint16_t>(value);
        const auto pump = static_cast<std::uint8_t>(pumpType);
        // A fixed separator keeps these rows independent of the locale of the machine.
        const QString sep = QStringLiteral(",");
        QString text;
        // A rule name that matches no branch leaves the text empty, and the comparison then fails,
        // since no row expects an empty text.
        if (rule == "measured")
            text = formatPodMeasured(v);
        else if (rule == "setpoint")
            text = formatPodUstavka(v, false);
        else if (rule == "manual setpoint")
            text = formatPodUstavka(v, true);
        else if (rule == "advance")
            text = formatOperUstavka(v, pump, sep);
        else if (rule == "delivery current")
            text = formatPodCurrent(v, sep);
        else if (rule == "advance current")
            text = formatOperCurrent(v, sep);
        else if (rule == "temperature")
            text = formatTemperature(v, pump, sep);
        QCOMPARE(text, shown);
    }

    void localeSeparatorIsUsed()
    {
        QLocale::setDefault(QLocale(QLocale::English));
        QCOMPARE(formatPodCurrent(123, localeDecimalSeparator()), QString(" 1.23"));
        QLocale::setDefault(QLocale(QLocale::Russian));
        QCOMPARE(formatPodCurrent(123, localeDecimalSeparator()), QString(" 1,23"));
        // The default locale belongs to the whole process, so it goes back to the system's, which
        // is what Qt starts with.
        QLocale::setDefault(QLocale::system());
    }

    void pumpTypes()
    {
        QCOMPARE(pumpTypeView(1)->panelText, QString("Режим VE"));
        QCOMPARE(pumpTypeView(2)->panelText, QString("Режим PE"));
        QCOMPARE(pumpTypeView(3)->panelText, QString("Режим ZEX"));
        QVERIFY(pumpTypeView(2)->peButtonPressed);
        QCOMPARE(pumpTypeView(2)->pumpMode, 1);
        QCOMPARE(pumpTypeView(2)->operMaximum, 32000.0);
        QCOMPARE(pumpTypeView(2)->operStep, 100.0);
        QCOMPARE(pumpTypeView(3)->operMaximum, 1000.0);
        QCOMPARE(pumpTypeView(3)->pumpMode, 0);
        // Valid types are 1 to 3. The neighbours 0 and 4 yield an empty result, so a caller has to
        // test it before use.
        QVERIFY(!pumpTypeView(0));
        QVERIFY(!pumpTypeView(4));
    }

    void wheelMaximum_data()
    {
        // Mode 0 limits the wheel to 5000. In the manual modes, here 1 and 5, the pump type
        // decides: 16000 for type 1, 32000 for types 2 and 3.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("pumpType");
        QTest::addColumn<double>("maximum");
        QTest::newRow("automatic") << 0 << 1 << 5000.0;
        QTest::newRow("manual VE") << 1 << 1 << 16000.0;
        QTest::newRow("manual PE") << 1 << 2 << 32000.0;
        QTest::newRow("manual ZEXEL") << 5 << 3 << 32000.0;
    }

    void wheelMaximum()
    {
        QFETCH(int, mode);
        QFETCH(int, pumpType);
        QFETCH(double, maximum);
        QCOMPARE(podWheelMaximum(static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(pumpType)), maximum);
    }

    void captionParts()
    {
        // The second argument counts only for brand 2, where it becomes the caption; brands 0 and
        // 1 ignore the "x".
        QCOMPARE(brandCaption(0, "x"), QString("Zarvo"));
        QCOMPARE(brandCaption(1, "x"), QString("LX."));
        QCOMPARE(brandCaption(2, "VE-PE-ZEXEL"), QString("VE-PE-ZEXEL"));
        // Each suffix begins with a blank, so it can be appended straight to a brand caption.
        QCOMPARE(modelView(ModelVE)->captionSuffix, QString(" VE"));
        QCOMPARE(modelView(ModelVEPE)->captionSuffix, QString(" VE-PE"));
        QVERIFY(modelView(ModelVEPE)->pumpModeGroupVisible);
        QCOMPARE(modelView(ModelVEPE)->controlPanelHeight, 393);
        QCOMPARE(modelView(ModelPE)->controlPanelHeight, 305);
        QCOMPARE(modelView(ModelZEXEL)->captionSuffix, QString(" ZEXEL"));
        QVERIFY(!modelView(3));
        QCOMPARE(versionDotted(ConsoleVersion), QString("1.4.0.6"));
    }

    // The label is padded to 25 characters before the version: 24 letters get one space, 18 get
    // seven, and a label of 29 is neither cut nor separated. A missing version is five dashes
    // without the "v." prefix.
    void reportLines_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<quint32>("version");
        QTest::addColumn<QString>("line");
        QTest::newRow("29-letter label, no space") << "Версия обновления загрузчика:" << quint32(0x01000002)
                                                 << "Версия обновления загрузчика:v.1.0.0.2";
        // 17039366 is 0x01040006, one byte for each part from the highest down, hence 1.4.0.6.
        QTest::newRow("24-letter label, one space") << "Текущая версия прошивки:" << quint32(17039366)
                                                  << "Текущая версия прошивки: v.1.4.0.6";
        QTest::newRow("18 letters, seven spaces") << "Версия обновления:" << quint32(NoVersion)
                                                << "Версия обновления:       -----";
        QTest::newRow("bootloader") << "Версия загрузчика:" << quint32(NoVersion) << "Версия загрузчика:       -----";
    }

    void reportLines()
    {
        QFETCH(QString, label);
        QFETCH(quint32, version);
        QFETCH(QString, line);
        QCOMPARE(reportLine(label, version), line);
    }

    void statusTexts()
    {
        QCOMPARE(sensorTypeText(0), QString("Тип датчика: индуктивный"));
        QCOMPARE(sensorTypeText(3), QString("Тип датчика: резистивный"));
        // Above 2147483647, so a signed 32-bit conversion on the way would show -294967296
        // instead.
        QCOMPARE(serialNumberText(4000000000u), QString("Серийный номер: 4000000000"));
    }
};

// Creates no GUI application, which is enough for functions returning text and numbers; a test
// that builds a widget would need QTEST_MAIN.
QTEST_GUILESS_MAIN(DisplayRulesTest)
#include "tst_display_rules.moc"
