// What the operator types for a new measurement: numbers in the regional
// notation, refusals that name the field, the amplitudes and the ratio as
// the control values window shows them.

#include "sensorbase/measurement_entry.h"

#include <QtTest>

using namespace vepe;

// Checks how typed text becomes a measurement and how stored numbers become text again. Single
// numbers are read in a given locale first; then a whole entry is converted, with its amplitudes
// held as integer hundredths and its two typed numbers parsed on the way. A refusal has to return
// both a message and the name of the field at fault. The last tests cover the opposite direction,
// from hundredths and ratios to localized text. Each test takes its rows from the matching _data
// function, and the calls share no state.
class MeasurementEntryTest : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("ru comma") << "ru_RU" << "12,5" << true << 12.5;
        // A point is accepted next to the Russian comma: "12.5" and "12,5" both give 12.5.
        QTest::newRow("ru point") << "ru_RU" << "12.5" << true << 12.5;
        QTest::newRow("ru integer") << "ru_RU" << "0" << true << 0.0;
        QTest::newRow("ru negative") << "ru_RU" << "-3,25" << true << -3.25;
        QTest::newRow("ru spaces around") << "ru_RU" << "  7 " << true << 7.0;
        QTest::newRow("ru exponent") << "ru_RU" << "1e3" << true << 1000.0;
        QTest::newRow("en point") << "en_US" << "12.5" << true << 12.5;
        QTest::newRow("de comma") << "de_DE" << "0,75" << true << 0.75;
        // Rows with valid set to false carry 0.0 as a filler; the value is not compared for them.
        QTest::newRow("empty") << "ru_RU" << "" << false << 0.0;
        QTest::newRow("blank") << "ru_RU" << "   " << false << 0.0;
        QTest::newRow("letters") << "ru_RU" << "abc" << false << 0.0;
        // The whole text has to be a number; a numeric beginning such as the 12 in "12abc" is not
        // enough.
        QTest::newRow("number and letters") << "ru_RU" << "12abc" << false << 0.0;
        QTest::newRow("two separators") << "ru_RU" << "1,2,3" << false << 0.0;
        // QLocale itself can read "inf" and "nan" as doubles, so a successful conversion is not
        // sufficient: the result must also be finite.
        QTest::newRow("infinity") << "ru_RU" << "inf" << false << 0.0;
        QTest::newRow("not a number") << "ru_RU" << "nan" << false << 0.0;
        // The exponent goes beyond the range of a double, which ends near 1.8e308, and the text is
        // refused instead of becoming infinity.
        QTest::newRow("too large") << "ru_RU" << "1e999" << false << 0.0;
    }
    void numbers()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const std::optional<double> number = MeasurementCheck::number(text, QLocale(locale));
        // Presence is compared first, because reading the value of an empty optional is undefined.
        QCOMPARE(number.has_value(), valid);
        if (valid)
            QCOMPARE(*number, value);
    }

    void aMeasurementTakesTheShownValues_data()
    {
        QTest::addColumn<int>("varHundredths");
        QTest::addColumn<int>("constHundredths");
        QTest::addColumn<double>("var");
        QTest::addColumn<double>("constant");
        QTest::newRow("1205 and 1050") << 1205 << 1050 << 12.05 << 10.5;
        QTest::newRow("right after start") << 0 << 0 << 0.0 << 0.0;
        // Below one whole unit the division must keep the fraction: 7 hundredths are 0.07, where
        // integer division would give 0.
        QTest::newRow("7 hundredths") << 7 << 1250 << 0.07 << 12.5;
    }
    void aMeasurementTakesTheShownValues()
    {
        QFETCH(int, varHundredths);
        QFETCH(int, constHundredths);
        QFETCH(double, var);
        QFETCH(double, constant);
        MeasurementEntry entry;
        entry.varHundredths = varHundredths;
        entry.constHundredths = constHundredths;
        // The ratio is the same in every row, although 0.07 / 12.5 would be 0.0056. It has to come
        // through unchanged, which shows that it is taken from the entry and not worked out again
        // from the amplitudes.
        entry.varConst = 1.148;
        entry.comment = QStringLiteral("Датчик 1");
        // Typed with a comma, so the expected 20.5 depends on the Russian locale passed to the
        // call.
        entry.tempInt1 = QStringLiteral("20,5");
        entry.tempInt2 = QStringLiteral("-1");
        entry.tempStr3 = QStringLiteral("годен");
        const QDateTime at(QDate(2024, 1, 2), QTime(3, 4, 5));
        QString error;
        const std::optional<Measurement> m = MeasurementCheck::measurement(entry, at, QLocale(QLocale::Russian), &error);
        QVERIFY2(m, qPrintable(error));
        // QCOMPARE allows doubles a tiny relative difference, so 1205 hundredths need not give the
        // very same bits as the literal 12.05.
        QCOMPARE(m->var, var);
        QCOMPARE(m->constant, constant);
        QCOMPARE(m->varConst, 1.148);
        QCOMPARE(m->comment, QStringLiteral("Датчик 1"));
        QCOMPARE(m->at, at);
        QCOMPARE(m->tempInt1, 20.5);
        QCOMPARE(m->tempInt2, -1.0);
        QCOMPARE(m->tempStr3, QStringLiteral("годен"));
    }

    void aBadNumberIsRefusedWithItsField_data()
    {
        QTest::addColumn<QString>("tempInt1");
        QTest::addColumn<QString>("tempInt2");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters in TempInt1")
            << "abc" << "0" << "TempInt1"
            << "В поле TempInt1 не число: «abc».\nВведите число, например 0 или 12,5. Запись не добавлена.";
        QTest::newRow("letters in TempInt2")
            << "1" << "2x" << "TempInt2"
            << "В поле TempInt2 не число: «2x».\nВведите число, например 0 или 12,5. Запись не добавлена.";
        // An empty field gets its own wording, since there is no typed text to quote back.
        QTest::newRow("empty TempInt2")
            << "1" << "" << "TempInt2" << "Поле TempInt2 пусто.\nВведите число, например 0 или 12,5. Запись не добавлена.";
        // Checking stops at the first bad field in the order TempInt1, TempInt2, so the second
        // error is not mentioned.
        QTest::newRow("both wrong: the first is named")
            << "x" << "y" << "TempInt1"
            << "В поле TempInt1 не число: «x».\nВведите число, например 0 или 12,5. Запись не добавлена.";
    }
    void aBadNumberIsRefusedWithItsField()
    {
        QFETCH(QString, tempInt1);
        QFETCH(QString, tempInt2);
        QFETCH(QString, field);
        QFETCH(QString, message);
        MeasurementEntry entry;
        entry.tempInt1 = tempInt1;
        entry.tempInt2 = tempInt2;
        QString error;
        QString named;
        // The current time will do here, because the entry is refused and the moment is not looked
        // at.
        QVERIFY(!MeasurementCheck::measurement(entry, QDateTime::currentDateTime(), QLocale(QLocale::Russian), &error,
                                               &named));
        QCOMPARE(named, field);
        QCOMPARE(error, message);
    }

    void amplitudeTexts_data()
    {
        QTest::addColumn<int>("hundredths");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("ru");
        QTest::newRow("1205") << 1205 << "12.05" << "12,05";
        // Two decimals are kept even when the last is zero: 1250 gives "12.50", not "12.5".
        QTest::newRow("1250") << 1250 << "12.50" << "12,50";
        QTest::newRow("7") << 7 << "0.07" << "0,07";
        QTest::newRow("0") << 0 << "0.00" << "0,00";
        // The sign stands once, before the whole part. Splitting -1205 into quotient and remainder
        // without care would give -12 and -5.
        QTest::newRow("negative") << -1205 << "-12.05" << "-12,05";
        // No thousands separator, although QLocale would group the digits of 6000 by default.
        QTest::newRow("large") << 600000 << "6000.00" << "6000,00";
    }
    // The locale's separator, as the ratio beside them and the grid use.
    void amplitudeTexts()
    {
        QFETCH(int, hundredths);
        QFETCH(QString, en);
        QFETCH(QString, ru);
        QCOMPARE(amplitudeText(hundredths, QLocale(QLocale::English)), en);
        QCOMPARE(amplitudeText(hundredths, QLocale(QLocale::Russian)), ru);
    }

    void ratioTexts_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("shown");
        QTest::addColumn<QString>("ru");
        QTest::addColumn<QString>("en");
        // Two roundings follow each other: 1.147619 becomes 1.148 at four significant digits, and
        // the text then shows that with four decimals as 1.1480. Formatting the raw ratio directly
        // would give 1.1476.
        QTest::newRow("four significant digits") << 1.147619 << 1.148 << "1,1480" << "1.1480";
        // For a small ratio the leading zeros are not significant: four digits give 0.02346, and
        // four decimals then shorten it to 0.0235.
        QTest::newRow("small") << 0.0234567 << 0.02346 << "0,0235" << "0.0235";
        QTest::newRow("zero") << 0.0 << 0.0 << "0,0000" << "0.0000";
        // An infinite ratio, as a division by a zero amplitude produces, is shown as zero and not
        // as "inf".
        QTest::newRow("not finite") << qInf() << 0.0 << "0,0000" << "0.0000";
    }
    void ratioTexts()
    {
        QFETCH(double, ratio);
        QFETCH(double, shown);
        QFETCH(QString, ru);
        QFETCH(QString, en);
        QCOMPARE(shownRatio(ratio), shown);
        QCOMPARE(ratioText(ratio, QLocale(QLocale::Russian)), ru);
        QCOMPARE(ratioText(ratio, QLocale(QLocale::English)), en);
    }
};

QTEST_GUILESS_MAIN(MeasurementEntryTest)
#include "tst_measurement_entry.moc"
