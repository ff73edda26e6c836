// The internal values chart as the operator sees it and as the regulator
// feed drives it: its controls, the axes the wheels set, the batches of
// eleven, wrapping, the value labels and switching series in the legend.

#include "charts/internal_values/internal_values_chart.h"
#include "charts/internal_values/zoom_table.h"
#include "widgets/jog_wheel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <qcustomplot.h>

#include <memory>

using namespace vepe;

// Feeds numbered samples into the real chart window, finds its widgets and graphs by object name,
// and compares what the plot holds with values worked out here. Each test row gets a window and a
// feed of its own from init, and cleanup destroys the window. Samples pass through
// feedRegulatorSample, which updates the labels at once and the graphs when a batch is full. Tests
// that rely on the bottom wheel's width call showWindow first, since the axis keeps its design
// width until then. The metatype declaration lets RegulatorSeries be used in test data columns.
Q_DECLARE_METATYPE(vepe::RegulatorSeries)

namespace {

// Sample n of a run, every term different.
TRegInternals sampleNo(int n)
{
    // The fields run in the order integral sum, P, D, I, output, so sample 10 is 100010, 510,
    // -3010, 4010, 60.
    return {100000 + n, 500 + n, -3000 - n, 4000 + n, 50 + n};
}

QList<double> keysOf(const QCPGraph *graph)
{
    // QCustomPlot keeps a graph's points sorted by key, so the list comes out in ascending X and
    // not in the order the points were added.
    QList<double> keys;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        keys << it->key;
    return keys;
}

QList<double> valuesOf(const QCPGraph *graph)
{
    // Same walk as keysOf, so entry i here belongs to key i there.
    QList<double> values;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        values << it->value;
    return values;
}

QList<double> steps(int first, int count)
{
    // Each X is a whole number divided once by 100, so no rounding error builds up as it would by
    // adding 0.01 again and again. steps(0, 3) gives 0, 0.01, 0.02.
    QList<double> xs;
    for (int i = 0; i < count; ++i)
        xs << (first + i) / 100.0;
    return xs;
}

} // namespace

// Qt Test runs the private slots as tests, except init, cleanup and those ending in _data, which
// supply the rows for the test of the same name.
class InternalValuesChartTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<InternalValuesChart> window;
    // Holds the unfinished batch and the next X of each series, so consecutive feedSamples calls
    // within a test carry on from one another.
    RegulatorFeed feed;

    // Both the type and the object name must match, otherwise findChild returns null. Most callers
    // use the result directly, so renaming a control in the window breaks these tests.
    template <typename T>
    T *control(const char *name)
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }

    QCustomPlot *plot() { return control<QCustomPlot>("AmpGraff"); }
    // Looks the graph up by its object name, which is separate from the name shown in the legend.
    QCPGraph *graph(const char *name) { return plot()->findChild<QCPGraph *>(QString::fromLatin1(name)); }

    void showWindow()
    {
        // QVERIFY returns from this helper only: if the window never appears the test is marked
        // failed, but its remaining lines still run.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void feedSamples(int first, int count)
    {
        // The sample number comes from the caller and not from the feed, so a second call has to
        // start where the first one ended to keep one unbroken run.
        for (int n = first; n < first + count; ++n)
            feedRegulatorSample(*window, feed, sampleNo(n));
    }

private slots:
    void init()
    {
        window = std::make_unique<InternalValuesChart>();
        // A new feed goes with the new window: samples or X positions left over from the last test
        // would shift every batch boundary.
        feed = RegulatorFeed();
    }

    void cleanup()
    {
        window.reset();
    }

    void theWindowAndItsWheels()
    {
        QCOMPARE(window->objectName(), QStringLiteral("FIGraf"));
        QCOMPARE(window->windowTitle(), QStringLiteral("FIGraf"));
        QVERIFY(window->isWindow());
        QVERIFY(plot());

        auto *left = control<JogWheel>("ZoomLeft");
        QVERIFY(left);
        // The wheel starts at its maximum. The left axis reaches eight times the wheel value
        // either way, so 500000 stands for -4000000 to 4000000.
        QCOMPARE(left->value(), 500000.0);
        QCOMPARE(left->maximum(), 500000.0);
        QCOMPARE(left->step(), 500.0);
        QCOMPARE(left->clickStep(), 50.0);
        QCOMPARE(left->wheelStep(), 10000.0);

        auto *bottom = control<JogWheel>("ZoomBot");
        QVERIFY(bottom);
        // The bottom wheel counts hundredths of the X axis, one per sample: 500 is a width of 5.00
        // and the maximum of 3000 a width of 30.00.
        QCOMPARE(bottom->value(), 500.0);
        QCOMPARE(bottom->maximum(), 3000.0);
        QCOMPARE(bottom->step(), 1.0);
        QCOMPARE(bottom->clickStep(), 50.0);
        QCOMPARE(bottom->wheelStep(), 10.0);
    }

    void scaleListsAndValueLabels_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("label");
        // The caption is the label's text before any sample has come; afterwards it is replaced by
        // a text with the value in it.
        QTest::addColumn<QString>("caption");

        QTest::newRow("P") << "CB_P" << "LB_P" << "PID_P";
        QTest::newRow("D") << "CB_D" << "LB_D" << "PID_D";
        QTest::newRow("I") << "CB_I" << "LB_I" << "PID_I";
        QTest::newRow("Ret") << "CB_Ret" << "LB_Ret" << "Ret";
    }

    void scaleListsAndValueLabels()
    {
        QFETCH(QString, list);
        QFETCH(QString, label);
        QFETCH(QString, caption);

        auto *combo = window->findChild<QComboBox *>(list);
        QVERIFY(combo);
        QVERIFY(!combo->isEditable());
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        // Compares the whole list, so the order counts as well: the index checked next has meaning
        // only in this order.
        QCOMPARE(items, zoomTexts());
        QCOMPARE(combo->currentIndex(), 16);
        QCOMPARE(combo->currentText(), QStringLiteral("1:1"));

        auto *value = window->findChild<QLabel *>(label);
        QVERIFY(value);
        QCOMPARE(value->text(), caption);

        // The scales and the values each have their own caption.
        const auto *scales = qobject_cast<QGroupBox *>(combo->parentWidget());
        const auto *values = qobject_cast<QGroupBox *>(value->parentWidget());
        // The casts give null if a parent is not a group box, so this check has to come before the
        // titles are read.
        QVERIFY(scales && values && scales != values);
        QCOMPARE(scales->title(), QStringLiteral("Масштабирование"));
        QCOMPARE(values->title(), QStringLiteral("Текущие значения"));
    }

    void theFiveSeries_data()
    {
        QTest::addColumn<RegulatorSeries>("series");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("shown");

        // Only the integral sum is visible at the start; the legend test below builds on that.
        QTest::newRow("integral sum") << RegulatorSeries::IntegralSum << "IntSumm" << QColor(0, 0, 255) << true;
        QTest::newRow("P") << RegulatorSeries::P << "PID_P" << QColor(0, 128, 0) << false;
        QTest::newRow("D") << RegulatorSeries::D << "PID_D" << QColor(255, 0, 0) << false;
        QTest::newRow("I") << RegulatorSeries::I << "PID_I" << QColor(128, 0, 255) << false;
        QTest::newRow("Ret") << RegulatorSeries::Ret << "Ret" << QColor(255, 128, 192) << false;
    }

    void theFiveSeries()
    {
        QFETCH(RegulatorSeries, series);
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        QFETCH(bool, shown);

        QCOMPARE(plot()->graphCount(), kRegulatorSeriesCount);
        // The enumerator's number is used as the graph's index, so the order in which the window
        // adds its graphs has to match the enum.
        QCPGraph *g = plot()->graph(static_cast<int>(series));
        QCOMPARE(g->objectName(), name);
        QCOMPARE(g->name(), name);
        QCOMPARE(window->series(series), g);
        QCOMPARE(g->pen().color(), colour);
        QCOMPARE(g->scatterStyle().shape(), QCPScatterStyle::ssNone);
        QCOMPARE(g->visible(), shown);
        QCOMPARE(window->seriesShown(series), shown);
        QVERIFY(g->data()->isEmpty());
        // A hidden series must keep its legend entry too, because clicking that entry is how the
        // operator brings it back.
        QVERIFY(plot()->legend->itemWithPlottable(g));
    }

    void shownWithTheWheelsUntouched()
    {
        // Before the first showing the bottom axis is the design's 0 to 15.
        QCOMPARE(window->bottomMaximum(), 15.0);
        // Showing the window carries the wheel values over to the axes: the bottom maximum goes
        // from 15 to 500 / 100 = 5.
        showWindow();
        QCOMPARE(plot()->yAxis->range().lower, -4000000.0);
        QCOMPARE(plot()->yAxis->range().upper, 4000000.0);
        QCOMPARE(plot()->xAxis->range().lower, 0.0);
        QCOMPARE(plot()->xAxis->range().upper, 5.0);
        QCOMPARE(window->bottomMaximum(), 5.0);
        // Nothing to pan or zoom with the mouse.
        QCOMPARE(plot()->interactions(), QCP::Interactions());
        QVERIFY(plot()->legend->visible());
    }

    void theWheelsSetTheAxes_data()
    {
        QTest::addColumn<QString>("wheel");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");

        QTest::newRow("left 1000") << "ZoomLeft" << 1000.0 << -8000.0 << 8000.0;
        QTest::newRow("left 500") << "ZoomLeft" << 500.0 << -4000.0 << 4000.0;
        // The wheel clamps 900000 to its maximum of 500000, so the axis ends at 8 * 500000 =
        // 4000000.
        QTest::newRow("left above its maximum") << "ZoomLeft" << 900000.0 << -4000000.0 << 4000000.0;
        QTest::newRow("bottom 1234") << "ZoomBot" << 1234.0 << 0.0 << 12.34;
        QTest::newRow("bottom 3000") << "ZoomBot" << 3000.0 << 0.0 << 30.0;
        QTest::newRow("bottom 1") << "ZoomBot" << 1.0 << 0.0 << 0.01;
    }

    void theWheelsSetTheAxes()
    {
        QFETCH(QString, wheel);
        QFETCH(double, value);
        QFETCH(double, lower);
        QFETCH(double, upper);

        showWindow();
        window->findChild<JogWheel *>(wheel)->setValue(value);
        const bool left = wheel == QLatin1String("ZoomLeft");
        // The range the plot draws and the range the window reports are read separately, because
        // they can part company, as bottomWheelAtZero shows.
        const QCPRange shown = left ? plot()->yAxis->range() : plot()->xAxis->range();
        const QCPRange set = left ? window->leftRange() : window->bottomRange();
        QCOMPARE(shown.lower, lower);
        QCOMPARE(shown.upper, upper);
        QCOMPARE(set.lower, lower);
        QCOMPARE(set.upper, upper);
        // The bottom maximum is also where the series wrap, so it has to follow the wheel together
        // with the axis.
        if (!left)
            QCOMPARE(window->bottomMaximum(), upper);
    }

    void bottomWheelAtZero()
    {
        showWindow();
        control<JogWheel>("ZoomBot")->setValue(0);
        QCOMPARE(window->bottomRange().lower, 0.0);
        QCOMPARE(window->bottomRange().upper, 0.0);
        QCOMPARE(window->bottomMaximum(), 0.0);
        // The plot cannot draw an empty range and keeps the last one.
        QCOMPARE(plot()->xAxis->range().upper, 5.0);

        // Every point is cleared right after it is added: a batch leaves
        // nothing, and the feed starts every series at 0 again.
        feedSamples(0, 22);
        // The 22 samples are exactly two batches, so none is still waiting in the feed and the
        // empty graphs are the result of the clearing.
        for (int s = 0; s < kRegulatorSeriesCount; ++s) {
            QVERIFY(plot()->graph(s)->data()->isEmpty());
            QCOMPARE(feed.x(s), 0.0);
        }
        plot()->replot(); // drawing after it is fine
    }

    void aBatchOfEleven()
    {
        showWindow();
        // Lets the redraws caused by showing the window finish before the spy exists, so that they
        // are not counted.
        QCoreApplication::processEvents();
        control<QComboBox>("CB_P")->setCurrentText(QStringLiteral("1:100"));
        QSignalSpy replots(plot(), &QCustomPlot::afterReplot);

        // Ten samples reach the labels, not the chart.
        feedSamples(0, 10);
        // Gives a queued redraw the chance to run; without it the count of 0 below would prove
        // little.
        QCoreApplication::processEvents();
        for (int s = 0; s < kRegulatorSeriesCount; ++s)
            QVERIFY(plot()->graph(s)->data()->isEmpty());
        QCOMPARE(replots.count(), 0);
        // Sample 9 has P = 500 + 9. The label shows it unscaled although the list stands at 1:100.
        QCOMPARE(control<QLabel>("LB_P")->text(), QStringLiteral("Значение P: 509"));

        // The eleventh brings all eleven, drawn once.
        feedSamples(10, 1);
        for (int s = 0; s < kRegulatorSeriesCount; ++s)
            QCOMPARE(keysOf(plot()->graph(s)), steps(0, 11));
        QCOMPARE(valuesOf(graph("IntSumm")),
                 (QList<double>{100000, 100001, 100002, 100003, 100004, 100005, 100006, 100007, 100008, 100009, 100010}));
        // P 500 ... 510 at 1:100.
        QCOMPARE(valuesOf(graph("PID_P")), QList<double>(11, 5.0));
        QCOMPARE(valuesOf(graph("PID_D")).first(), -3000.0);
        QCOMPARE(valuesOf(graph("PID_I")).last(), 4010.0);
        QCOMPARE(valuesOf(graph("Ret")).last(), 60.0);
        // The redraw is queued, so the macro runs the event loop until it arrives. The wait after
        // it would let a second one show up, which the repeated count rules out.
        QTRY_COMPARE(replots.count(), 1);
        QTest::qWait(50);
        QCOMPARE(replots.count(), 1);

        // The labels show the last sample unscaled.
        QCOMPARE(control<QLabel>("LB_P")->text(), QStringLiteral("Значение P: 510"));
        QCOMPARE(control<QLabel>("LB_D")->text(), QStringLiteral("Значение D: -3010"));
        QCOMPARE(control<QLabel>("LB_I")->text(), QStringLiteral("Значение I: 4010"));
        QCOMPARE(control<QLabel>("LB_Ret")->text(), QStringLiteral("Значение Ret: 60"));
    }

    void scaleFactorsFollowTheLists_data()
    {
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("d");
        QTest::addColumn<QString>("i");
        QTest::addColumn<QString>("ret");
        QTest::addColumn<QList<double>>("factors");

        QTest::newRow("as the window opens") << "1:1" << "1:1" << "1:1" << "1:1" << QList<double>{1, 1, 1, 1};
        // Four different ratios, so a list wired to the wrong factor shows. The factor of 1:6 is
        // the table's 0.166 and not 1/6.
        QTest::newRow("each its own") << "1:100" << "1000:1" << "1:6" << "1:1000"
                                      << QList<double>{0.01, 1000, 0.166, 0.001};
    }

    void scaleFactorsFollowTheLists()
    {
        QFETCH(QString, p);
        QFETCH(QString, d);
        QFETCH(QString, i);
        QFETCH(QString, ret);
        QFETCH(QList<double>, factors);

        control<QComboBox>("CB_P")->setCurrentText(p);
        control<QComboBox>("CB_D")->setCurrentText(d);
        control<QComboBox>("CB_I")->setCurrentText(i);
        control<QComboBox>("CB_Ret")->setCurrentText(ret);
        const RegulatorFactors f = window->scaleFactors();
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        QCOMPARE((QList<double>{f.p, f.d, f.i, f.ret}), factors);
    }

    void wrappingAtTheBottomMaximum_data()
    {
        // Sample counts are multiples of eleven, so nothing stays behind in the feed. With 15 wide
        // and 22 samples, samples 0 to 14 fill X 0 to 0.14; the next X, 0.15, is not below the
        // maximum, so the series is cleared and samples 15 to 21 remain as seven points from 0.
        QTest::addColumn<int>("zoomBot");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("firstKept"); // the oldest sample still drawn
        QTest::addColumn<int>("kept");

        QTest::newRow("500 wide: nothing wraps") << 500 << 33 << 0 << 33;
        QTest::newRow("15 wide: the 16th sample starts again at 0") << 15 << 22 << 15 << 7;
        // The eleventh point of each batch fills the width and clears the series, so no point is
        // left and firstKept plays no part.
        QTest::newRow("11 wide: each batch wipes the last") << 11 << 33 << 33 << 0;
        QTest::newRow("20 wide, twice round") << 20 << 44 << 40 << 4;
    }

    void wrappingAtTheBottomMaximum()
    {
        QFETCH(int, zoomBot);
        QFETCH(int, samples);
        QFETCH(int, firstKept);
        QFETCH(int, kept);

        showWindow();
        control<JogWheel>("ZoomBot")->setValue(zoomBot);
        feedSamples(0, samples);
        // After a wrap the X positions start from 0 again, so the surviving points begin at 0
        // whichever samples they hold.
        for (int s = 0; s < kRegulatorSeriesCount; ++s)
            QCOMPARE(keysOf(plot()->graph(s)), steps(0, kept));
        QList<double> sums;
        for (int n = firstKept; n < firstKept + kept; ++n)
            sums << sampleNo(n).IntegralSum;
        // Equal keys alone would not tell which samples survived; the integral sums do, as they
        // are unscaled and differ from sample to sample.
        QCOMPARE(valuesOf(graph("IntSumm")), sums);
    }

    void lowerWidthWrapsSooner()
    {
        // 33 samples drawn, then the width drops to 25 samples: the next
        // point still goes on at 0.33, after which the series is no longer
        // below the maximum and starts again from 0.
        showWindow();
        feedSamples(0, 33);
        control<JogWheel>("ZoomBot")->setValue(25);
        feedSamples(33, 11);
        // Sample 33 is cleared along with the older points, since the next X, 0.34, is past 0.25.
        // Samples 34 to 43 then make ten points from 0 to 0.09.
        QCOMPARE(keysOf(graph("IntSumm")), steps(0, 10));
        QCOMPARE(valuesOf(graph("IntSumm")).first(), double(sampleNo(34).IntegralSum));
    }

    void seriesKeptWhileHidden()
    {
        feedSamples(0, 11); // never shown: the design width of 15
        QCOMPARE(keysOf(graph("IntSumm")), steps(0, 11));
        showWindow();
        window->hide();
        // The feed goes on from X 0.11 while the window is hidden, and showing it again must
        // neither clear nor repeat points.
        feedSamples(11, 11);
        QCOMPARE(keysOf(graph("IntSumm")), steps(0, 22));
        showWindow();
        QCOMPARE(keysOf(graph("IntSumm")), steps(0, 22));
    }

    void legendClickSwitchesASeries_data()
    {
        QTest::addColumn<RegulatorSeries>("series");
        QTest::newRow("IntSumm") << RegulatorSeries::IntegralSum;
        QTest::newRow("PID_P") << RegulatorSeries::P;
        QTest::newRow("PID_D") << RegulatorSeries::D;
        QTest::newRow("PID_I") << RegulatorSeries::I;
        QTest::newRow("Ret") << RegulatorSeries::Ret;
    }

    void legendClickSwitchesASeries()
    {
        QFETCH(RegulatorSeries, series);
        showWindow();
        // The legend entry has no usable position until the plot has been laid out, and the click
        // below is aimed at that position.
        plot()->replot(); // lays the legend out
        QCPGraph *g = window->series(series);
        QCPAbstractLegendItem *item = plot()->legend->itemWithPlottable(g);
        QVERIFY(item);
        // The integral sum starts switched on, Ret off.
        const QColor onColour = plot()->legend->itemWithPlottable(graph("IntSumm"))->textColor();
        const QColor offColour = plot()->legend->itemWithPlottable(graph("Ret"))->textColor();
        QVERIFY(onColour != offColour);

        // Remembered because the rows start from different states: the integral sum is switched
        // off by the first click, the other four are switched on.
        const bool before = g->visible();
        QCOMPARE(item->textColor(), before ? onColour : offColour);
        // Taken once for both clicks, so the entry has to keep its place when its series is
        // switched.
        const QPoint centre = item->rect().center();
        QTest::mouseClick(plot(), Qt::LeftButton, Qt::NoModifier, centre);
        QCOMPARE(g->visible(), !before);
        QCOMPARE(window->seriesShown(series), !before);
        QCOMPARE(item->textColor(), before ? offColour : onColour);
        // The other series stay as they were.
        for (int s = 0; s < kRegulatorSeriesCount; ++s) {
            // Graph 0 is the integral sum, the one series visible from the start.
            if (s != static_cast<int>(series))
                QCOMPARE(plot()->graph(s)->visible(), s == 0);
        }

        QTest::mouseClick(plot(), Qt::LeftButton, Qt::NoModifier, centre);
        QCOMPARE(g->visible(), before);
        QCOMPARE(item->textColor(), before ? onColour : offColour);
    }

    void aHiddenSeriesKeepsItsPoints()
    {
        showWindow();
        // Hiding affects only the drawing: the batch fed meanwhile still reaches the graph, so it
        // is there when the series returns.
        window->setSeriesShown(RegulatorSeries::IntegralSum, false);
        feedSamples(0, 11);
        QCOMPARE(keysOf(graph("IntSumm")), steps(0, 11));
        window->setSeriesShown(RegulatorSeries::IntegralSum, true);
        QCOMPARE(keysOf(graph("IntSumm")), steps(0, 11));
    }
};

// The window needs a full QApplication, which this macro creates. The moc file is included because
// the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(InternalValuesChartTest)
#include "tst_internal_values_chart.moc"
