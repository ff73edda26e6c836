// The console as the desktop's accessibility layer shows it to a screen
// reader or a test robot: every control an operator can work or read has a
// name, and the console's own widgets give their values.

#include "console/input/input_dialog.h"
#include "console/main_window/main_window.h"
#include "console_fixture.h"
#include "service/service_tools/service_tools_window.h"
#include "diagnostics/button_test/button_test_window.h"
#include "widgets/accessibility.h"
#include "widgets/jog_wheel.h"
#include "widgets/on_off_slider.h"
#include "widgets/seven_segment_display.h"
#include "window_tour.h"

#include <QAccessible>
#include <QMenu>
#include <QtTest>

#include <qcustomplot.h>

using namespace vepe;
using namespace vepe::test;

namespace {

// Roles an operator works with.
bool interactive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::EditableText:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Indicator:
    case QAccessible::ProgressBar:
        return true;
    default:
        return false;
    }
}

// Roles of what a leaf shows without text of its own: a screen reader has
// nothing to read unless it is named.
bool showsSomething(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Client:
    case QAccessible::Graphic:
    case QAccessible::Chart:
    case QAccessible::Canvas:
    case QAccessible::Animation:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Tree:
        return true;
    default:
        return false;
    }
}

bool qtInternal(const QObject *object)
{
    return object
           && (object->objectName() == QLatin1String("qt_scrollarea_viewport")
               || object->inherits("QToolBarSeparator"));
}

QString describe(QAccessibleInterface *iface)
{
    const QObject *object = iface->object();
    QString path;
    for (const QObject *o = object; o; o = o->parent())
        path.prepend(QLatin1Char('/') + (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                                                     : o->objectName()));
    return QStringLiteral("%1 (role %2)").arg(path).arg(int(iface->role()));
}

// Every visible object under iface that an operator can work, or that
// carries a value, and has no name.
void collectUnnamed(QAccessibleInterface *iface, QStringList &unnamed, int depth = 0)
{
    if (!iface || depth > 64)
        return;
    const QAccessible::State state = iface->state();
    if (state.invisible)
        return;
    const bool valued = iface->valueInterface() != nullptr
        || (iface->role() == QAccessible::StaticText && !iface->text(QAccessible::Value).isEmpty());
    if ((interactive(iface->role()) || valued) && iface->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << describe(iface);
    // A leaf that shows something (a chart, an image) says what; Qt's own
    // scroll area viewports and tool bar separators show nothing.
    else if (iface->childCount() == 0 && showsSomething(iface->role()) && !qtInternal(iface->object())
             && iface->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << describe(iface) + QStringLiteral(" shows something nameless");
    for (int i = 0; i < iface->childCount(); ++i)
        collectUnnamed(iface->child(i), unnamed, depth + 1);
}

// What a screen reader would be told: (object name, event type).
QList<QPair<QString, QAccessible::Event>> g_events;

void recordEvent(QAccessibleEvent *event)
{
    if (event->object())
        g_events << qMakePair(event->object()->objectName(), event->type());
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

    ConsoleFixture fx;

    static void expectNamed(const QWidget &window)
    {
        QStringList unnamed;
        // A window says what it is: a window named by its caption, never a
        // bare container or its class's name.
        if (window.isWindow() && !qobject_cast<const QMenu *>(&window)) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(&window));
            if (iface->role() != QAccessible::Window && iface->role() != QAccessible::Dialog)
                unnamed << window.objectName() + QStringLiteral(": not announced as a window (role %1)").arg(int(iface->role()));
            if (iface->text(QAccessible::Name) != window.windowTitle() || window.windowTitle().isEmpty())
                unnamed << window.objectName() + QStringLiteral(": named \"%1\", not by its caption \"%2\"")
                                                     .arg(iface->text(QAccessible::Name), window.windowTitle());
        }
        collectUnnamed(QAccessible::queryAccessibleInterface(const_cast<QWidget *>(&window)), unnamed);
        unnamed.removeDuplicates();
        if (!unnamed.isEmpty())
            QFAIL(qPrintable(QStringLiteral("controls without a name in %1:\n  ").arg(window.objectName())
                             + unnamed.join(QStringLiteral("\n  "))));
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { fx.tearDown(); }

    void ourWidgetsGiveTheirValues()
    {
        QVERIFY(fx.connectAndPoll([](emu::ControllerState &s) { s.podSetpoint = 1250; }));
        fx.main->pollOnce();
        QVERIFY(fx.settle());

        QAccessibleInterface *display = QAccessible::queryAccessibleInterface(fx.find<SevenSegmentDisplay>("JvgDigitsUst"));
        QCOMPARE(display->role(), QAccessible::StaticText);
        QCOMPARE(display->text(QAccessible::Name), QString("Уставка подачи, мВ"));
        QCOMPARE(display->text(QAccessible::Value), QString("1250"));
        QVERIFY(display->state().readOnly);

        auto *wheel = fx.find<JogWheel>("JvTrackerPod");
        QAccessibleInterface *wheelIface = QAccessible::queryAccessibleInterface(wheel);
        QCOMPARE(wheelIface->role(), QAccessible::Slider);
        QAccessibleValueInterface *value = wheelIface->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toDouble(), 1250.0);
        fx.bus->clearLog();
        value->setCurrentValue(1500);
        QCOMPARE(wheel->value(), 1500.0);
        QCOMPARE(fx.state()->podSetpoint, 1500); // set like any other way of moving the wheel

        auto *slider = fx.main->findChild<OnOffSlider *>("slider_Auto");
        QAccessibleInterface *sliderIface = QAccessible::queryAccessibleInterface(slider);
        QVERIFY(sliderIface->valueInterface());
        QCOMPARE(sliderIface->valueInterface()->currentValue().toInt(), 0);
        QVERIFY(!sliderIface->state().checked);

        QAccessibleInterface *led = QAccessible::queryAccessibleInterface(fx.main->findChild<QWidget *>("JvLED1"));
        QCOMPARE(led->role(), QAccessible::Indicator);
        QCOMPARE(led->text(QAccessible::Value), QString("мигает"));

        // The preset "0" and the keypad's "0" are told apart.
        fx.input->UstavkaRange = 5000;
        fx.input->UstPanelVisible = true;
        fx.input->show();
        const QString keypadZero =
            QAccessible::queryAccessibleInterface(fx.input->findChild<QWidget *>("btKey0"))->text(QAccessible::Name);
        QStringList presetNames;
        for (QPushButton *b : fx.input->findChildren<QPushButton *>())
            if (b->text() == "0" && b->objectName() != "btKey0")
                presetNames << QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name);
        QVERIFY(!presetNames.isEmpty());
        QVERIFY(!presetNames.contains(keypadZero));
    }

    // What a screen reader finds where the console shows pictures: charts
    // that say what they plot and their newest value, the button test's
    // images with their names and states, windows named by their captions.
    void picturesAndWindowsSayWhatTheyAre()
    {
        QVERIFY(fx.connectAndPoll());
        QAccessibleInterface *chart = QAccessible::queryAccessibleInterface(fx.main->findChild<QWidget *>("CH"));
        QCOMPARE(chart->role(), QAccessible::Chart);
        QCOMPARE(chart->text(QAccessible::Name), QString("Положение рейки подачи"));
        auto *plot = fx.main->findChild<QCustomPlot *>("CH");
        if (plot->graphCount() > 0) {
            plot->graph(0)->data()->clear();
            plot->graph(0)->addData(0.2, 1234.0);
            QCOMPARE(chart->text(QAccessible::Value), QString("1234 мВ"));
        }

        ButtonTestWindow &test = fx.console->buttonTest();
        test.show();
        QAccessibleInterface *image = QAccessible::queryAccessibleInterface(test.findChild<QWidget *>("Enc1L"));
        QCOMPARE(image->text(QAccessible::Name), QString("Энкодер 1, поворот влево"));
        QCOMPARE(image->text(QAccessible::Description), QString("покой"));
        test.hide();

        ServiceToolsWindow &tools = fx.console->serviceTools();
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&tools);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), tools.windowTitle());
    }

    void valueChangesAreTold()
    {
        QVERIFY(fx.connectAndPoll());
        setAccessibleEventSink(&recordEvent);
        g_events.clear();
        fx.find<SevenSegmentDisplay>("JvgDigitsVar")->setText(QStringLiteral("1998"));
        fx.find<JogWheel>("JvTrackerOper")->setValue(300);
        auto *slider = fx.main->findChild<OnOffSlider *>("slider_Auto");
        {
            const QSignalBlocker noMovement(slider); // the position alone, no movement started
            slider->setOn(true);
            slider->setOn(false);
        }
        setAccessibleEventSink(nullptr);
        for (const char *name : {"JvgDigitsVar", "JvTrackerOper", "slider_Auto"})
            QVERIFY2(g_events.contains(qMakePair(QString::fromLatin1(name), QAccessible::ValueChanged)), name);
    }

    void everyControlHasAName_data()
    {
        QTest::addColumn<bool>("attach");
        QTest::addColumn<bool>("engineering");
        QTest::newRow("no controller") << false << false;
        QTest::newRow("controller, engineering mode") << true << true;
    }

    void everyControlHasAName()
    {
        QFETCH(bool, attach);
        QFETCH(bool, engineering);
        tourEveryWindow(fx, attach, engineering, &expectNamed);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
