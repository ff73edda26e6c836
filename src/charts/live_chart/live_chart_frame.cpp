// Construction and layout of the live chart frame.

#include "charts/live_chart/live_chart_frame.h"

#include "charts/chart_decorations.h"
#include "charts/chart_text.h"
#include "charts/live_chart/live_chart_plot.h"
#include "widgets/control_tag.h"
#include "widgets/header_bar.h"
#include "widgets/jog_wheel.h"
#include "widgets/named.h"
#include "widgets/on_off_slider.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vepe {

namespace {

constexpr int kSamplingMs = 200;
constexpr int kRepaintMs = 100;
constexpr int kAutoPanelWidth = 240;
constexpr int kAutoPanelHeight = 118;
constexpr int kControlHeight = 34;

const QColor kSeriesColour(0, 255, 0);
const QColor kPlotBackground(0x0C, 0x0C, 0x0C);
const QColor kAxisColour(0xB4, 0xB4, 0xB4);
const QColor kGridColour(0x3A, 0x3A, 0x3A);

void styleAxis(QCPAxis *axis)
{
    axis->setBasePen(QPen(kAxisColour));
    axis->setTickPen(QPen(kAxisColour));
    axis->setSubTickPen(QPen(kAxisColour));
    axis->setTickLabelColor(kAxisColour);
    axis->setLabelColor(kAxisColour);
    // Solid: a dotted pen is stroked dash by dash on every repaint.
    axis->grid()->setPen(QPen(kGridColour, 0));
    axis->grid()->setZeroLinePen(Qt::NoPen);
}

} // namespace

// The three build steps come first because setAutoPanelHeight and setTag at the end use CH,
// panelAuto and btAuto.
LiveChart::LiveChart(Controller &controller, QWidget *parent)
    : QFrame(parent), m_controller(controller)
{
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    buildChart();
    layout->addWidget(CH, 1);
    layout->addWidget(buildControls());
    buildAutoPanel();

    // Created stopped: startRecording starts it and stopRecording stops it. Timer1 runs from here
    // on, so it also catches changes made while nothing is recorded, such as a new setpoint.
    tim_g = named(new QTimer(this), "tim_g");
    tim_g->setInterval(kSamplingMs);
    connect(tim_g, &QTimer::timeout, this, &LiveChart::sampleTick);
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(kRepaintMs);
    connect(Timer1, &QTimer::timeout, this, &LiveChart::repaintIfChanged);
    Timer1->start();

    // The panel starts collapsed; its design height is kept for opening.
    panelAuto_Height = kAutoPanelHeight;
    // Not done through collapseAutoPanel, which returns unless the tag is Open and would store the
    // panel's current height over the one just set.
    setAutoPanelHeight(0);
    setTag(btAuto, PanelTag::Collapsed);
}

void LiveChart::buildChart()
{
    CH = named(new LiveChartPlot(this), "CH");
    describeChart(CH, tr("Положение рейки подачи"), tr("мВ"));
    CH->setBackground(kPlotBackground);
    CH->axisRect()->setBackground(Qt::black);
    CH->legend->setVisible(false);
    CH->xAxis->setRange(0, 10);
    auto ticker = QSharedPointer<QCPAxisTickerFixed>::create();
    ticker->setTickStep(1.0);
    CH->xAxis->setTicker(ticker);
    CH->yAxis->setRange(0, 5000);
    styleAxis(CH->xAxis);
    styleAxis(CH->yAxis);

    // LiveChartPlot exports graph(0), so this series has to stay the first graph added.
    Series1 = CH->addGraph();
    Series1->setName(QStringLiteral("Series1"));
    Series1->setPen(QPen(kSeriesColour, 1));
    Series1->setAntialiased(false);
    // Points closer than a pixel are drawn as one.
    Series1->setAdaptiveSampling(true);

    // Everything is redrawn on every repaint, so the decorations need no
    // paint buffer of their own: one buffer for all layers saves clearing
    // and blending a second full-size one each frame.
    CH->layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
    // The callback evaluates overlay() each time it is called, so a changed setpoint or mode needs
    // no call to the decorations.
    new ChartDecorations(CH, [this] { return overlay(); });
    // Taken from the signal so that replots LiveChartPlot makes itself, when zooming or undoing a
    // zoom, also update m_shown and the next repaint tick does not draw the same picture again.
    connect(CH, &QCustomPlot::afterReplot, this, [this] { m_shown = picture(); });
}

std::optional<ChartOverlay> LiveChart::overlay() const
{
    if (!m_connected)
        return std::nullopt;
    // An empty engineeringMode counts as off; calling an empty std::function would throw.
    return ChartOverlay{ustavka_val, engineeringMode && engineeringMode(), m_statistics.spread(),
                        m_reader.countText()};
}

LiveChart::Picture LiveChart::picture() const
{
    Picture p;
    const QCPGraphDataContainer &data = *Series1->data();
    // Never negative, so it differs from the -1 that m_shown starts with, and the first repaint
    // tick draws if nothing has replotted before.
    p.samples = data.size();
    if (!data.isEmpty()) {
        p.firstKey = data.constBegin()->key;
        p.firstValue = data.constBegin()->value;
        p.lastKey = (data.constEnd() - 1)->key;
        p.lastValue = (data.constEnd() - 1)->value;
    }
    p.timeLower = CH->xAxis->range().lower;
    p.timeUpper = CH->xAxis->range().upper;
    p.valueLower = CH->yAxis->range().lower;
    p.valueUpper = CH->yAxis->range().upper;
    p.size = CH->viewport().size();
    // The decorations are drawn only with a controller or the demo.
    const std::optional<ChartOverlay> shown = overlay();
    // Kept apart from the figures, since an overlay whose fields all equal the defaults would
    // otherwise compare equal to having none.
    p.decorated = shown.has_value();
    if (shown)
        p.overlay = *shown;
    return p;
}

QWidget *LiveChart::buildControls()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    BPusk = named(new QPushButton(tr("ПУСК"), row), "BPusk");
    // setChecked does not emit clicked, so the setChecked(false) in stopRecording does not run
    // toggleRecording again.
    BPusk->setCheckable(true);
    BPusk->setMinimumSize(110, kControlHeight);
    connect(BPusk, &QPushButton::clicked, this, &LiveChart::toggleRecording);
    layout->addWidget(BPusk);

    auto *label = new QLabel(tr("СМЕЩЕНИЕ ПО\nГОРИЗОНТАЛИ"), row);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(label);
    trackX = named(new JogWheel(row), "trackX");
    trackX->setAccessibleName(tr("Смещение по горизонтали"));
    // The value is an offset in seconds that trackXValueChanged adds to the newest sample's time:
    // newest 25 s and value -3 ask for the window at 22 s. The lower limit is provisional;
    // addBatch sets it to minus the recorded span.
    trackX->setMinimum(-1);
    trackX->setMaximum(0);
    trackX->setStep(0.01);
    trackX->setClickStep(0.01);
    trackX->setWheelStep(0.1);
    trackX->setMinimumHeight(kControlHeight);
    label->setBuddy(trackX);
    connect(trackX, &JogWheel::valueChanged, this, &LiveChart::trackXValueChanged);
    connect(trackX, &JogWheel::doubleClicked, this, &LiveChart::returnToNewest);
    layout->addWidget(trackX, 1);

    btAuto = named(new QPushButton(tr("АВТО"), row), "btAuto");
    btAuto->setMinimumSize(90, kControlHeight);
    // Not the control mode's "АВТО": this one opens the automatic rack movement.
    btAuto->setToolTip(tr("Автоматическое перемещение рейки"));
    connect(btAuto, &QPushButton::clicked, this, &LiveChart::toggleAutoPanel);
    layout->addWidget(btAuto);
    return row;
}

void LiveChart::buildAutoPanel()
{
    panelAuto = named(new QFrame(this), "panelAuto");
    panelAuto->setFrameShape(QFrame::StyledPanel);
    panelAuto->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(panelAuto);
    layout->setContentsMargins(4, 0, 4, 6);
    layout->setSpacing(6);
    auto *header = new HeaderBar(tr("Авто-перемещение рейки"), panelAuto);
    header->setMinimumHeight(24);
    layout->addWidget(header);

    auto *timeRow = new QHBoxLayout;
    auto *timeLabel = new QLabel(tr("Время"), panelAuto);
    timeRow->addWidget(timeLabel);
    edTimeAuto = named(new QLineEdit(QStringLiteral("10"), panelAuto), "edTimeAuto");
    // Typing is shut out; editMovementTime writes the text as a whole number, which switchMovement
    // reads back with toInt.
    edTimeAuto->setReadOnly(true);
    edTimeAuto->setAlignment(Qt::AlignRight);
    edTimeAuto->setMinimumHeight(28);
    edTimeAuto->setToolTip(tr("Время одного перемещения, с"));
    // QLineEdit has no clicked signal, so eventFilter watches its events.
    edTimeAuto->installEventFilter(this);
    timeLabel->setBuddy(edTimeAuto);
    timeRow->addWidget(edTimeAuto, 1);
    timeRow->addWidget(new QLabel(tr("с"), panelAuto));
    layout->addLayout(timeRow);

    slider_Auto = named(new OnOffSlider(panelAuto), "slider_Auto");
    slider_Auto->setAccessibleName(header->text());
    // setOn(false) from followConnection or addSamples comes through here as well, so those paths
    // run the full switch-off. refuseMovement blocks the signal to avoid that.
    connect(slider_Auto, &OnOffSlider::toggled, this, &LiveChart::switchMovement);
    layout->addWidget(slider_Auto, 0, Qt::AlignHCenter);
}

bool LiveChart::eventFilter(QObject *watched, QEvent *event)
{
    // The movement time is edited in the value input window: a click on
    // the field opens it, and so do Enter and Space from the keyboard.
    if (watched == edTimeAuto && edTimeAuto->isEnabled()) {
        const bool clicked = event->type() == QEvent::MouseButtonRelease &&
                             static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        bool keyed = false;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            keyed = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
        }
        if (clicked || keyed) {
            editMovementTime();
            // Swallowed here, so the field does not process the same click or key as well.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void LiveChart::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The layout does not manage the panel, so it has to be moved whenever the chart's size
    // changes.
    placeAutoPanel();
}

void LiveChart::setAutoPanelHeight(int height)
{
    panelAuto->resize(kAutoPanelWidth, height);
    // A collapsed panel takes neither clicks nor the keyboard focus.
    panelAuto->setVisible(height > 0);
    placeAutoPanel();
}

void LiveChart::placeAutoPanel()
{
    // Anchored to the chart's bottom-right corner.
    const QRect chart = CH->geometry();
    // For a chart at (2, 2) measuring 600 by 400, right() is 601 and bottom() is 401, so an open
    // panel of 240 by 118 goes to (360, 282).
    panelAuto->move(chart.right() - panelAuto->width() - 1, chart.bottom() - panelAuto->height() - 1);
    panelAuto->raise();
}

void LiveChart::followConnection(ConnectionState state)
{
    m_connected = state == ConnectionState::Connected;
    switch (state) {
    case ConnectionState::Connected:
        setControlsEnabled(true);
        break;
    case ConnectionState::Disconnected:
        // If a movement is on, this runs switchMovementOff, which enables BPusk;
        // setControlsEnabled(false) has to come afterwards to disable it again.
        slider_Auto->setOn(false);
        setControlsEnabled(false);
        stopRecording();
        clearSamples();
        collapseAutoPanel();
        break;
    // m_connected is already false, so sampling ticks do nothing and the overlay goes; samples,
    // controls and timers stay as they are.
    case ConnectionState::Bootloader:
        break;
    }
}

void LiveChart::clearSamples()
{
    // No replot here: the changed count makes the next repaint tick redraw.
    Series1->data()->clear();
}

void LiveChart::redraw()
{
    CH->replot();
}

void LiveChart::setControlsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{BPusk, btAuto, trackX, slider_Auto, edTimeAuto})
        w->setEnabled(enabled);
}

void LiveChart::collapseAutoPanel()
{
    // A closed panel has height 0, and storing that would make the next opening show nothing.
    if (tagOf<PanelTag>(btAuto) != PanelTag::Open)
        return;
    panelAuto_Height = panelAuto->height();
    setAutoPanelHeight(0);
    setTag(btAuto, PanelTag::Collapsed);
}

void LiveChart::keepLeftClear(int x)
{
    const int covered = std::max(0, x - CH->geometry().left());
    // The scale's widest label with the room the axis keeps beside it.
    const int labels = QFontMetrics(CH->yAxis->tickLabelFont()).horizontalAdvance(QStringLiteral("00000")) + 12;
    // With the chart's left edge at 3, x at 203 and 40 pixels of label room, 200 + 40 gives a left
    // margin of at least 240. With nothing covered the minimum is 0 and the automatic margin
    // decides alone.
    CH->axisRect()->setMinimumMargins(QMargins(covered > 0 ? covered + labels : 0, 0, 0, 0));
    // picture() does not include the margins, so the repaint tick would miss this change.
    CH->replot();
}

} // namespace vepe
