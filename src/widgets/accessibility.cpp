/*
 * Gives the console's own widgets accessible interfaces and reports their value changes. Qt calls
 * the registered factory with a class name and an object, and the factory picks an adapter by that
 * name, by the chart table or by the window test. The adapters keep no copy of a value: they read
 * it from the widget, or from the chart's callback, when asked. Changes go the other way:
 * notifyAccessibleValue turns one into an event for Qt or for the sink. The factory and a chart's
 * callback must be in place before the first query, because Qt caches the interface it gets for an
 * object.
 */
#include "widgets/accessibility.h"

#include "widgets/blinking_led.h"
#include "widgets/header_bar.h"
#include "widgets/jog_wheel.h"
#include "widgets/on_off_slider.h"
#include "widgets/seven_segment_display.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QHash>
#include <QMainWindow>

namespace vepe {

namespace {

// The adapters below are not QObjects and have no tr() of their own. This holder lends them one,
// and AccessibleWidgets is the context under which their strings are looked up in translation
// files.
class AccessibleText
{
    Q_DECLARE_TR_FUNCTIONS(AccessibleWidgets)
};

// A value read as text through the text interface: what the desktop's
// bridge (AT-SPI) hands a screen reader; the value text alone it does not.
class ValueAsText : public QAccessibleTextInterface
{
public:
    // The whole text. Offsets and the character count are measured in it, and it is fetched anew
    // at each call, so its length may differ between two calls.
    virtual QString valueText() const = 0;

    // There is no caret and no selection, but both offsets are still written because the caller
    // reads them.
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive: for "12,3", text(1, 3) becomes mid(1, 2) and gives "2,". An
        // end beyond the text is cut off by mid().
        return valueText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(valueText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        // An empty string over the range from 0 to the full length tells the reader that the text
        // is one run without formatting.
        return {};
    }
};

// Text shown on the widget and nothing more: the displays and header bars.
class AccessibleReadOnlyText : public QAccessibleWidget, public ValueAsText
{
public:
    // The function casts the widget to a concrete class without a check, so it must be the one
    // that fits the widget; accessibleFor pairs them.
    AccessibleReadOnlyText(QWidget *widget, QString (*shown)(const QWidget *))
        : QAccessibleWidget(widget, QAccessible::StaticText), m_shown(shown)
    {
    }

    // The cast to the exact interface is needed: with two bases, the text interface lies at
    // another address than the object's start, and the caller turns the void pointer straight back
    // into that interface.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }
    QString valueText() const override { return m_shown(widget()); }
    using ValueAsText::text;

    // This overload would hide the one that takes two offsets, hence the using-declaration before
    // it.
    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Value)
            return m_shown(widget());
        // A name set on the widget, or one Qt takes from a buddy label, wins. The shown text
        // stands in only when there is none, so that the widget is not announced without a name.
        if (t == QAccessible::Name && own.isEmpty())
            return m_shown(widget());
        return own;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

private:
    QString (*m_shown)(const QWidget *);
};

// A number between bounds that can be read and set.
class AccessibleWheel : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleWheel(JogWheel *wheel) : QAccessibleWidget(wheel, QAccessible::Slider) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface *>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? QString::number(wheel()->value()) : QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return wheel()->value(); }
    void setCurrentValue(const QVariant &value) override
    {
        // A screen reader's request comes as a direct call, not as mouse or key input, so being
        // disabled would not by itself stop it. This check does.
        if (wheel()->isEnabled())
            wheel()->setValue(value.toDouble());
    }
    QVariant maximumValue() const override { return wheel()->maximum(); }
    QVariant minimumValue() const override { return wheel()->minimum(); }
    QVariant minimumStepSize() const override { return wheel()->step(); }

private:
    // The cast holds because the constructor accepts only a JogWheel.
    JogWheel *wheel() const { return static_cast<JogWheel *>(widget()); }
};

// A switch: its position as 0 or 1, read and set like a value, and the
// checked state.
class AccessibleSwitch : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleSwitch(OnOffSlider *slider) : QAccessibleWidget(slider, QAccessible::CheckBox)
    {
        // Objects connected to this signal are reported to the reader as controlled by the switch.
        addControllingSignal(QStringLiteral("toggled(bool)"));
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface *>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = slider()->isOn();
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return slider()->isOn() ? AccessibleText::tr("вкл") : AccessibleText::tr("выкл");
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->isOn() ? 1 : 0; }
    void setCurrentValue(const QVariant &value) override
    {
        // Any integer other than 0 means on, so 2 switches on as 1 does; a value that does not
        // convert gives 0 and switches off.
        if (slider()->isEnabled())
            slider()->setOn(value.toInt() != 0);
    }
    QVariant maximumValue() const override { return 1; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    OnOffSlider *slider() const { return static_cast<OnOffSlider *>(widget()); }
};

// The lamp: on, off or blinking, as its value, its text and its description.
class AccessibleLamp : public QAccessibleWidget, public ValueAsText
{
public:
    explicit AccessibleLamp(BlinkingLed *led) : QAccessibleWidget(led, QAccessible::Indicator) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }

    using ValueAsText::text;
    QString text(QAccessible::Text t) const override
    {
        // A description set on the widget is kept; the lamp's state fills in only for an empty
        // one. The value is the state in either case.
        if (t == QAccessible::Value || (t == QAccessible::Description && QAccessibleWidget::text(t).isEmpty()))
            return valueText();
        return QAccessibleWidget::text(t);
    }

    QString valueText() const override
    {
        const auto *led = static_cast<const BlinkingLed *>(widget());
        // Blinking is tested first because a blinking lamp ignores its lit flag: one that is both
        // is read as blinking.
        if (led->isBlinking())
            return AccessibleText::tr("мигает");
        return led->isLit() ? AccessibleText::tr("горит") : AccessibleText::tr("не горит");
    }
};

// A chart: what it plots is its name, its newest value is read on demand.
class AccessibleChart : public QAccessibleWidget
{
public:
    // lastValue must hold a function, since calling an empty std::function throws. Having no value
    // yet is told by an empty string instead.
    AccessibleChart(QWidget *chart, std::function<QString()> lastValue)
        : QAccessibleWidget(chart, QAccessible::Chart), m_lastValue(std::move(lastValue))
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value || (t == QAccessible::Description && QAccessibleWidget::text(t).isEmpty()))
            return m_lastValue();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

private:
    std::function<QString()> m_lastValue;
};

// Keyed by the widget's address, and created at first use. setChartLastValue removes an entry when
// its widget dies, so a later widget at the same address does not inherit it.
QHash<const QObject *, std::function<QString()>> &chartValues()
{
    static QHash<const QObject *, std::function<QString()>> values;
    return values;
}

// One of the console's windows built on a bare QWidget: Qt would announce
// it as a plain container ("filler").
bool isBareWindow(const QString &className, const QWidget *widget)
{
    // Qt asks for the most derived class first and then for its bases. Comparing with the widget's
    // own class name limits the match to the first question. Main windows and dialogs are left to
    // the interfaces Qt has for them.
    return widget->isWindow() && className == QLatin1String(widget->metaObject()->className())
           && className.startsWith(QLatin1String("vepe::")) && !qobject_cast<const QMainWindow *>(widget)
           && !qobject_cast<const QDialog *>(widget);
}

QString displayText(const QWidget *w)
{
    // Padding blanks are dropped: " 630" is read as "630".
    return static_cast<const SevenSegmentDisplay *>(w)->text().trimmed();
}

QString headerText(const QWidget *w)
{
    return static_cast<const HeaderBar *>(w)->text().trimmed();
}

// Returning null lets Qt go on to the base class or another factory. That is why a subclass of one
// of these widgets still gets its adapter: Qt comes back with the base class's name. Qt takes over
// the returned object.
QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("vepe::SevenSegmentDisplay"))
        return new AccessibleReadOnlyText(widget, &displayText);
    if (className == QLatin1String("vepe::HeaderBar"))
        return new AccessibleReadOnlyText(widget, &headerText);
    if (className == QLatin1String("vepe::JogWheel"))
        return new AccessibleWheel(static_cast<JogWheel *>(widget));
    if (className == QLatin1String("vepe::OnOffSlider"))
        return new AccessibleSwitch(static_cast<OnOffSlider *>(widget));
    if (className == QLatin1String("vepe::BlinkingLed"))
        return new AccessibleLamp(static_cast<BlinkingLed *>(widget));
    // Charts are found by object, not by name, so a widget of another class can be one. The
    // adapter copies the callback, so a later change to the table does not reach an adapter
    // already made.
    if (const auto chart = chartValues().constFind(object); chart != chartValues().cend())
        return new AccessibleChart(widget, *chart);
    if (isBareWindow(className, widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleWidgets()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&accessibleFor);
}

void setChartLastValue(QWidget *chart, std::function<QString()> lastValue)
{
    chartValues().insert(chart, std::move(lastValue));
    // The pointer serves only as a key here, as the widget is already being destroyed. Registering
    // a chart twice adds a second connection, whose removal then finds nothing and does no harm.
    QObject::connect(chart, &QObject::destroyed, [](QObject *gone) { chartValues().remove(gone); });
}

namespace {
AccessibleEventSink g_sink = nullptr;
} // namespace

void setAccessibleEventSink(AccessibleEventSink sink)
{
    g_sink = sink;
}

void notifyAccessibleValue(QWidget *widget)
{
    // With nobody listening, this returns before an interface is created, which keeps frequent
    // value changes cheap.
    if (!g_sink && !QAccessible::isActive())
        return;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        return;
    const QAccessibleValueInterface *value = iface->valueInterface();
    // Wheels and switches send their number; displays and lamps have no value interface and send
    // their text.
    QAccessibleValueChangeEvent event(widget, value ? value->currentValue() : QVariant(iface->text(QAccessible::Value)));
    // The event lives on this stack frame, so a sink must take what it needs before it returns.
    if (g_sink)
        g_sink(&event);
    else
        QAccessible::updateAccessibility(&event);
}

} // namespace vepe
