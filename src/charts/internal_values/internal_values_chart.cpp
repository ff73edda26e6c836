#include "charts/internal_values/internal_values_chart.h"

#include "charts/chart_text.h"
#include "charts/internal_values/zoom_table.h"
#include "widgets/jog_wheel.h"
#include "widgets/named.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace vepe {

namespace {

constexpr int kControlHeight = 34;
constexpr int kSidePanelWidth = 230;

// The wheels as the operator finds them.
constexpr double kZoomLeftValue = 500000.0; // also its maximum
constexpr double kZoomBotValue = 500.0;
constexpr double kZoomBotMaximum = 3000.0;
// The left axis spans -8 to +8 times ZoomLeft; the bottom axis 0 to ZoomBot / 100.
constexpr double kLeftSpan = 8.0;
constexpr double kBottomDivisor = 100.0;
// The bottom axis before the window is first shown.
constexpr double kBottomDesignMaximum = 15.0;

const QColor kPlotBackground(0x2B, 0x2B, 0x2B);
const QColor kAxisColour(0xC8, 0xC8, 0xC8);
const QColor kGridColour(0xDC, 0xDC, 0xDC);
const QColor kLegendText(Qt::black);
const QColor kLegendTextOff(0xA0, 0xA0, 0xA0);

// Tick labels as "0.#": at most one decimal, none when it would be 0, and
// no exponent however large the number.
class PlainTicker : public QCPAxisTicker
{
protected:
    QString getTickLabel(double tick, const QLocale &locale, QChar, int) override
    {
        QString text = locale.toString(tick, 'f', 1);
        const QString zeroDecimal = locale.decimalPoint() + QLatin1Char('0');
        if (text.endsWith(zeroDecimal))
            text.chop(zeroDecimal.size());
        if (text == QLatin1String("-0"))
            text = QStringLiteral("0");
        return text;
    }
};

// A legend entry with a check box in front: ticked while its series is
// drawn; the text of a series switched off is greyed.
class SwitchLegendItem : public QCPPlottableLegendItem
{
public:
    static constexpr int BoxSize = 11;
    static constexpr int BoxPadding = 6;

    using QCPPlottableLegendItem::QCPPlottableLegendItem;

protected:
    void draw(QCPPainter *painter) override
    {
        const QRect box(mRect.left(), mRect.center().y() - BoxSize / 2, BoxSize, BoxSize);
        painter->setPen(QPen(mTextColor, 1));
        painter->setBrush(Qt::white);
        painter->drawRect(box);
        if (mPlottable->visible()) {
            painter->setPen(QPen(kLegendText, 2));
            const QPolygonF tick{QPointF(box.left() + 2.5, box.center().y() + 0.5),
                                 QPointF(box.left() + 4.5, box.bottom() - 2.0),
                                 QPointF(box.right() - 2.0, box.top() + 2.5)};
            painter->drawPolyline(tick);
        }
        // The icon and the text as usual, to the right of the box.
        const QRect whole = mRect;
        mRect.setLeft(mRect.left() + BoxSize + BoxPadding);
        QCPPlottableLegendItem::draw(painter);
        mRect = whole;
    }

    QSize minimumOuterSizeHint() const override
    {
        QSize size = QCPPlottableLegendItem::minimumOuterSizeHint();
        size.rwidth() += BoxSize + BoxPadding;
        return size;
    }

    void applyDefaultAntialiasingHint(QCPPainter *painter) const override
    {
        painter->setAntialiasing(true); // the tick mark
    }
};

void styleAxis(QCPAxis *axis)
{
    axis->setBasePen(QPen(kAxisColour));
    axis->setTickPen(QPen(kAxisColour));
    axis->setSubTickPen(QPen(kAxisColour));
    axis->setTickLabelColor(kAxisColour);
    axis->setLabelColor(kAxisColour);
    axis->setTicker(QSharedPointer<PlainTicker>::create());
    axis->grid()->setPen(QPen(kGridColour, 0));
    axis->grid()->setSubGridVisible(false);
}

QComboBox *scaleList(QWidget *parent, const char *name)
{
    auto *combo = named(new QComboBox(parent), name);
    combo->addItems(zoomTexts()); // ratios: the same in every language
    combo->setCurrentIndex(kZoomOneToOneIndex);
    return combo;
}

} // namespace

InternalValuesChart::InternalValuesChart(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FIGraf"));
    setWindowTitle(tr("FIGraf"));
    resize(1000, 620);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(6);

    // The vertical scale's wheel stands upright beside the left axis.
    ZoomLeft = named(new JogWheel(this), "ZoomLeft");
    ZoomLeft->setOrientation(Qt::Vertical);
    ZoomLeft->setAccessibleName(tr("Масштаб по вертикали"));
    ZoomLeft->setToolTip(tr("Масштаб по вертикали"));
    ZoomLeft->setMaximum(kZoomLeftValue);
    ZoomLeft->setStep(500);
    ZoomLeft->setClickStep(50);
    ZoomLeft->setWheelStep(10000);
    ZoomLeft->setValue(kZoomLeftValue);
    layout->addWidget(ZoomLeft);

    auto *chartColumn = new QVBoxLayout;
    chartColumn->setSpacing(4);
    buildChart();
    chartColumn->addWidget(AmpGraff, 1);

    auto *bottomRow = new QHBoxLayout;
    auto *bottomCaption = new QLabel(tr("Масштаб по горизонтали"), this);
    bottomRow->addWidget(bottomCaption);
    ZoomBot = named(new JogWheel(this), "ZoomBot");
    ZoomBot->setMaximum(kZoomBotMaximum);
    ZoomBot->setStep(1);
    ZoomBot->setClickStep(50);
    ZoomBot->setWheelStep(10);
    ZoomBot->setValue(kZoomBotValue);
    ZoomBot->setMinimumHeight(kControlHeight);
    bottomCaption->setBuddy(ZoomBot);
    bottomRow->addWidget(ZoomBot, 1);
    chartColumn->addLayout(bottomRow);
    layout->addLayout(chartColumn, 1);

    layout->addWidget(buildSidePanel());

    // Connected after the initial values: the axes follow the wheels from
    // the first showing on.
    connect(ZoomLeft, &JogWheel::valueChanged, this, &InternalValuesChart::zoomVertically);
    connect(ZoomBot, &JogWheel::valueChanged, this, &InternalValuesChart::zoomHorizontally);
}

void InternalValuesChart::buildChart()
{
    AmpGraff = named(new QCustomPlot(this), "AmpGraff");
    describeChart(AmpGraff, tr("Внутренние сигналы регулятора"), QString());
    // No panning, no zooming with the mouse: the wheels set the scales.
    AmpGraff->setInteractions({});
    AmpGraff->setBackground(kPlotBackground);
    AmpGraff->axisRect()->setBackground(Qt::white);
    // Decimal commas where the operator's language has them; no thousands
    // separators in the tick labels.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    AmpGraff->setLocale(locale);

    styleAxis(AmpGraff->xAxis);
    styleAxis(AmpGraff->yAxis);
    m_bottom = QCPRange(0.0, kBottomDesignMaximum);
    m_left = QCPRange(-kLeftSpan * kZoomLeftValue, kLeftSpan * kZoomLeftValue);
    AmpGraff->xAxis->setRange(m_bottom);
    AmpGraff->yAxis->setRange(m_left);

    // The legend in a row of its own under the plot, its entries side by side.
    QCPLegend *legend = AmpGraff->legend;
    legend->setVisible(true);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setBrush(Qt::white);
    legend->setBorderPen(QPen(kAxisColour));
    legend->setTextColor(kLegendText);
    // An icon as tall as the text: a lower one lets the entries clip the
    // descenders (the "_" of "PID_P").
    legend->setIconSize(24, QFontMetrics(legend->font()).height() + 2);
    auto *legendRow = new QCPLayoutGrid;
    AmpGraff->plotLayout()->addElement(1, 0, legendRow);
    legendRow->setMargins(QMargins(5, 0, 5, 5));
    legendRow->addElement(0, 0, legend);
    AmpGraff->plotLayout()->setRowStretchFactor(1, 0.001);

    IntSumm = addSeries("IntSumm", tr("IntSumm"), QColor(0, 0, 255), true);
    PID_P = addSeries("PID_P", tr("PID_P"), QColor(0, 128, 0), false);
    PID_D = addSeries("PID_D", tr("PID_D"), QColor(255, 0, 0), false);
    PID_I = addSeries("PID_I", tr("PID_I"), QColor(128, 0, 255), false);
    Ret = addSeries("Ret", tr("Ret"), QColor(255, 128, 192), false);
    m_series = {IntSumm, PID_P, PID_D, PID_I, Ret};

    connect(AmpGraff, &QCustomPlot::legendClick, this, &InternalValuesChart::toggleLegendSeries);
}

QCPGraph *InternalValuesChart::addSeries(const char *name, const QString &legendText, const QColor &colour, bool shown)
{
    QCPGraph *graph = named(AmpGraff->addGraph(), name);
    graph->setName(legendText);
    // The thinnest line, no marks; a point per sample and no more.
    graph->setPen(QPen(colour, 1));
    graph->setLineStyle(QCPGraph::lsLine);
    graph->setScatterStyle(QCPScatterStyle::ssNone);
    graph->setAntialiased(false);
    graph->setAdaptiveSampling(true);
    graph->removeFromLegend();
    AmpGraff->legend->addItem(new SwitchLegendItem(AmpGraff->legend, graph));
    graph->setVisible(shown);
    if (auto *item = AmpGraff->legend->itemWithPlottable(graph))
        item->setTextColor(shown ? kLegendText : kLegendTextOff);
    return graph;
}

QWidget *InternalValuesChart::buildSidePanel()
{
    auto *panel = new QWidget(this);
    panel->setFixedWidth(kSidePanelWidth);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *scales = new QGroupBox(tr("Масштабирование"), panel);
    auto *scaleForm = new QFormLayout(scales);
    CB_P = scaleList(scales, "CB_P");
    CB_D = scaleList(scales, "CB_D");
    CB_I = scaleList(scales, "CB_I");
    CB_Ret = scaleList(scales, "CB_Ret");
    scaleForm->addRow(tr("PID_P"), CB_P);
    scaleForm->addRow(tr("PID_D"), CB_D);
    scaleForm->addRow(tr("PID_I"), CB_I);
    scaleForm->addRow(tr("Ret"), CB_Ret);
    column->addWidget(scales);

    auto *values = new QGroupBox(tr("Текущие значения"), panel);
    auto *valueColumn = new QVBoxLayout(values);
    LB_P = named(new QLabel(tr("PID_P"), values), "LB_P");
    LB_D = named(new QLabel(tr("PID_D"), values), "LB_D");
    LB_I = named(new QLabel(tr("PID_I"), values), "LB_I");
    LB_Ret = named(new QLabel(tr("Ret"), values), "LB_Ret");
    for (QLabel *label : {LB_P, LB_D, LB_I, LB_Ret})
        valueColumn->addWidget(label);
    column->addWidget(values);

    column->addStretch(1);
    return panel;
}

RegulatorFactors InternalValuesChart::scaleFactors() const
{
    return {zoomFactor(CB_P->currentText()), zoomFactor(CB_D->currentText()), zoomFactor(CB_I->currentText()),
            zoomFactor(CB_Ret->currentText())};
}

void InternalValuesChart::setUnscaledValues(std::int32_t p, std::int32_t d, std::int32_t i, std::int32_t ret)
{
    LB_P->setText(tr("Значение P: %1").arg(p));
    LB_D->setText(tr("Значение D: %1").arg(d));
    LB_I->setText(tr("Значение I: %1").arg(i));
    LB_Ret->setText(tr("Значение Ret: %1").arg(ret));
}

void InternalValuesChart::appendBatch(const RegulatorBatch &batch)
{
    for (const RegulatorEvent &event : batch) {
        QCPGraph *graph = m_series.at(static_cast<std::size_t>(event.series));
        if (event.kind == RegulatorEvent::Kind::Clear)
            graph->data()->clear();
        else
            graph->addData(event.x, event.value);
    }
    redraw();
}

bool InternalValuesChart::seriesShown(RegulatorSeries which) const
{
    return series(which)->visible();
}

void InternalValuesChart::setSeriesShown(RegulatorSeries which, bool shown)
{
    QCPGraph *graph = series(which);
    graph->setVisible(shown);
    if (auto *item = AmpGraff->legend->itemWithPlottable(graph))
        item->setTextColor(shown ? kLegendText : kLegendTextOff);
    redraw();
}

void InternalValuesChart::toggleLegendSeries(QCPLegend *, QCPAbstractLegendItem *item, QMouseEvent *)
{
    auto *entry = qobject_cast<QCPPlottableLegendItem *>(item);
    if (!entry)
        return;
    for (int i = 0; i < kRegulatorSeriesCount; ++i) {
        if (m_series[static_cast<std::size_t>(i)] == entry->plottable()) {
            const auto which = static_cast<RegulatorSeries>(i);
            setSeriesShown(which, !seriesShown(which));
            return;
        }
    }
}

void InternalValuesChart::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyZoom();
    // The batches that came while the window was hidden.
    redraw();
}

void InternalValuesChart::applyZoom()
{
    zoomVertically(ZoomLeft->value());
    zoomHorizontally(ZoomBot->value());
}

void InternalValuesChart::zoomVertically(double value)
{
    m_left = QCPRange(-kLeftSpan * value, kLeftSpan * value);
    showRange(AmpGraff->yAxis, m_left);
    redraw();
}

void InternalValuesChart::zoomHorizontally(double value)
{
    m_bottom = QCPRange(0.0, value / kBottomDivisor);
    showRange(AmpGraff->xAxis, m_bottom);
    redraw();
}

void InternalValuesChart::showRange(QCPAxis *axis, const QCPRange &range)
{
    // Both ends change together; an empty range keeps the last one drawn.
    if (QCPRange::validRange(range))
        axis->setRange(range);
}

void InternalValuesChart::redraw()
{
    // A hidden chart is drawn when it is shown; several requests before the
    // event loop runs again make one replot.
    if (isVisible())
        AmpGraff->replot(QCustomPlot::rpQueuedReplot);
}

void feedRegulatorSample(InternalValuesChart &chart, RegulatorFeed &feed, const TRegInternals &sample)
{
    chart.setUnscaledValues(sample.PPart, sample.DPart, sample.IPart, sample.Output);
    if (const auto batch = feed.add(sample, chart.scaleFactors(), chart.bottomMaximum()))
        chart.appendBatch(*batch);
}

} // namespace vepe
