// The live chart's arithmetic: the span statistics, the movement's step
// period, moving the time axis, the setpoint marker and the CSV export.

#include "charts/auto_movement.h"
#include "charts/chart_decorations.h"
#include "charts/chart_export.h"
#include "charts/span_statistics.h"
#include "charts/time_window.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <qcustomplot.h>

using namespace vepe;

class ChartLogicTest : public QObject
{
    Q_OBJECT

private slots:
    // Times are in milliseconds and the rule works on whole seconds, so 15'999 still belongs to
    // second 15.
    void spanRule()
    {
        // A span that began at second 10 takes seconds 10 to 15; the first
        // sample of second 16 is counted and then clears everything.
        SpanStatistics s;
        s.add(1000, 10'000);
        QCOMPARE(s.spanStart(), 10);
        s.add(1400, 12'500);
        s.add(900, 15'999);
        QCOMPARE(s.minimum(), 900u);
        QCOMPARE(s.maximum(), 1400u);
        QCOMPARE(s.spread(), 500u);
        QCOMPARE(s.spanStart(), 10);

        // Second 16 is 6 past the start. The sample that closes the span leaves no trace, and the
        // getters return their empty values.
        s.add(3000, 16'000);
        QCOMPARE(s.spread(), 0u);
        QCOMPARE(s.minimum(), SpanStatistics::NoMinimum);
        QCOMPARE(s.maximum(), 0u);
        QCOMPARE(s.spanStart(), SpanStatistics::NoSpan);

        // The sample after it starts a new span, without the 3000 of before.
        s.add(1200, 16'010);
        QCOMPARE(s.spanStart(), 16);
        QCOMPARE(s.spread(), 0u);
        s.add(1250, 16'020);
        QCOMPARE(s.spread(), 50u);
    }

    // The limit is inclusive: 5'999 falls in second 5, exactly 5 after the start, so both samples
    // share one span.
    void spanSurvivesAGapOfFiveSeconds()
    {
        SpanStatistics s;
        s.add(700, 0);
        s.add(800, 5'999);
        QCOMPARE(s.spread(), 100u);
        QCOMPARE(s.spanStart(), 0);
    }

    void stepPeriod_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("w0");
        QTest::addColumn<int>("w1");
        QTest::addColumn<int>("w3");
        QTest::addColumn<int>("expected"); // -1: refused
        // 10 s over 1218 mV and back in steps of 1 mV: 10 / 2436 s a step.
        QTest::newRow("demo block") << 10 << 0 << 1218 << 1 << 4;
        // 4000 mV in steps of 25 is 160 steps, 320 there and back; 10000 ms / 320 = 31.25, cut to
        // 31.
        QTest::newRow("truncated") << 10 << 600 << 4600 << 25 << 31;
        QTest::newRow("exact") << 8 << 600 << 700 << 25 << 1000;
        // Only the distance between the bounds matters, not which one is larger.
        QTest::newRow("downwards") << 8 << 700 << 600 << 25 << 1000;
        QTest::newRow("zero time") << 0 << 600 << 700 << 25 << 0;
        // A zero step gives a period of 0 and is not refused, unlike equal bounds.
        QTest::newRow("zero step") << 10 << 600 << 700 << 0 << 0;
        // The plain result, 32767500 ms, does not fit 16 bits. The expected value is the ceiling
        // 65535, where wrapping round would give 65036.
        QTest::newRow("largest") << 65535 << 0 << 1 << 1 << 65535;
        // 131000 ms over 2 steps is 65500, just under the ceiling; 132 s would already exceed it.
        QTest::newRow("just fits") << 131 << 0 << 1 << 1 << 65500;
        // Equal bounds leave no steps to divide the time by, so there is no period at all.
        QTest::newRow("equal bounds") << 10 << 700 << 700 << 25 << -1;
        QTest::newRow("both zero") << 10 << 0 << 0 << 0 << -1;
    }

    void stepPeriod()
    {
        QFETCH(int, seconds);
        QFETCH(int, w0);
        QFETCH(int, w1);
        QFETCH(int, w3);
        QFETCH(int, expected);
        // The 77 is the same in each row and has no column, so the expected periods follow from
        // the other values alone.
        const TAutoBlock block{static_cast<std::uint16_t>(w0), static_cast<std::uint16_t>(w1), 77,
                               static_cast<std::uint16_t>(w3)};
        const auto period = movementStepPeriod(seconds, block);
        // Checked first, so that a refusal where a period is due fails here instead of skipping
        // the comparison below.
        QCOMPARE(period.has_value(), expected >= 0);
        if (period)
            QCOMPARE(int(*period), expected);
    }

    void timeWindowNeverInverts_data()
    {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("newUpper");
        QTest::newRow("start") << 0.0 << 10.0 << 0.2;
        // The new window, 25 to 35, lies wholly beyond the old one. Moving the lower bound first
        // would put 25 above the old upper bound 10.
        QTest::newRow("forward far") << 0.0 << 10.0 << 35.0;
        QTest::newRow("forward a little") << 20.0 << 30.0 << 30.2;
        QTest::newRow("back a little") << 20.0 << 30.0 << 25.0;
        // The mirror case: the new window is 2 to 12, so moving the upper bound first would put it
        // below the old lower bound 50.
        QTest::newRow("back far") << 50.0 << 60.0 << 12.0;
        // Here the new upper bound equals the old lower one, the border between the two orders.
        QTest::newRow("back to the lower bound") << 20.0 << 30.0 << 20.0;
        QTest::newRow("before zero") << 0.0 << 10.0 << -4.0;
    }

    void timeWindowNeverInverts()
    {
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(double, newUpper);
        QCustomPlot plot;
        QCPAxis *axis = plot.xAxis;
        axis->setRange(lower, upper);
        // Every intermediate range must be one the caller would have set: a
        // range set with lower above upper comes out swapped.
        QList<QCPRange> seen;
        // Connected after setRange(), so only the ranges that showTimeWindow() passes through are
        // recorded.
        connect(axis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), this,
                [&](const QCPRange &r) { seen << r; });
        showTimeWindow(axis, newUpper);
        QCOMPARE(axis->range().lower, newUpper - 10.0);
        QCOMPARE(axis->range().upper, newUpper);
        for (const QCPRange &r : seen) {
            // A swapped range still has lower below upper, so order alone proves nothing. Going
            // from 0..10 to 25..35 lower bound first would show up as 10..25, which shares no
            // bound in its proper place with either window.
            const bool fromOld = r.lower == lower || r.upper == upper;
            const bool ofNew = r.lower == newUpper - 10.0 || r.upper == newUpper;
            QVERIFY2(fromOld || ofNew, "the axis passed through a swapped range");
            QVERIFY(r.lower <= r.upper);
        }
    }

    void markerCorners()
    {
        const QPolygonF marker = setpointMarker(100, 50);
        // The given point is the upper left corner; the tip lies 12 to the right and 6 down,
        // halfway along the height of 12.
        const QPolygonF expected({QPointF(100, 50), QPointF(106, 50), QPointF(112, 56), QPointF(106, 62),
                                  QPointF(100, 62)});
        QCOMPARE(marker, expected);
        QCOMPARE(setpointLabel(1250), QStringLiteral("Уставка: 1250 мВ"));
    }

    void csv()
    {
        QCPGraphDataContainer data;
        // Seconds are written with three decimals, so 0.01 must come out as 0.010.
        data.add(QCPGraphData(0.01, 630));
        data.add(QCPGraphData(12.345, 4650));
        data.add(QCPGraphData(40.0, 1000));
        const QByteArray expected = QStringLiteral("Время (с),Положение рейки (мВ)\n"
                                                   "0.010,630\n"
                                                   "12.345,4650\n"
                                                   "40.000,1000\n")
                                        .toUtf8();
        // Whatever the operator's locale, the decimal separator is a point.
        const QLocale previous;
        // Russian uses a decimal comma, which would split the time into two columns of the file.
        QLocale::setDefault(QLocale(QLocale::Russian));
        QCOMPARE(samplesCsv(data), expected);
        QLocale::setDefault(previous);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("trace.csv"));
        QString error;
        QVERIFY(writeSamplesCsv(data, path, &error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected);
    }

    void failedSaveTellsWhy()
    {
        QTemporaryDir dir;
        QCPGraphDataContainer data;
        data.add(QCPGraphData(1.0, 700));
        QString error;
        // The folder "missing" does not exist, so the file cannot be created.
        QVERIFY(!writeSamplesCsv(data, dir.filePath(QStringLiteral("missing/trace.csv")), &error));
        QVERIFY(!error.isEmpty());
        QCustomPlot plot;
        plot.resize(200, 100);
        // Cleared so that the message from the CSV attempt cannot pass for one from the image.
        error.clear();
        QVERIFY(!writeChartPng(plot, dir.filePath(QStringLiteral("missing/view.png")), &error));
        QVERIFY(!error.isEmpty());
        // Neither attempt may create the folder or leave a partial file behind.
        QVERIFY(QDir(dir.path()).isEmpty());
    }
};

// QCustomPlot is a widget, so the tests need the full application object that this macro creates.
QTEST_MAIN(ChartLogicTest)
#include "tst_chart_logic.moc"
