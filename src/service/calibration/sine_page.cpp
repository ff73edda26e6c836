/*
 * Edits the parameters of the sine table, previews the curve and uploads the table. The text of
 * the fields is where the values live: reads from the controller and the operator's answers are
 * written there, and the preview and the upload parse it again. A change of the points text is
 * what redraws the preview. Reading and uploading run as Controller jobs whose results come back
 * to a callback that updates the widgets.
 */
#include "service/calibration/sine_page.h"

#include "charts/chart_text.h"
#include "device/commands.h"
#include "service/bar_progress.h"
#include "device/controller.h"
#include "service/calibration/sine_calibration.h"
#include "widgets/named.h"
#include "widgets/value_edit.h"
#include "widgets/window_modal_message.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vepe {

namespace {

constexpr int kFieldColumnWidth = 210;
// The preview's value axis shows the converter's whole range, and more when
// the curve leaves it.
constexpr double kConverterTop = 4095.0;
constexpr double kValueMargin = 100.0;

const QColor kPlotBackground(0x2B, 0x2B, 0x2B);
const QColor kAxisColour(0xC8, 0xC8, 0xC8);
const QColor kGridColour(0xDC, 0xDC, 0xDC);
const QColor kCurveColour(0xD0, 0x20, 0x20);

void styleAxis(QCPAxis *axis)
{
    axis->setBasePen(QPen(kAxisColour));
    axis->setTickPen(QPen(kAxisColour));
    axis->setSubTickPen(QPen(kAxisColour));
    axis->setTickLabelColor(kAxisColour);
    axis->grid()->setPen(QPen(kGridColour, 0));
    axis->grid()->setSubGridVisible(false);
}

QChar decimalSeparator()
{
    return QLocale().decimalPoint().front();
}

} // namespace

SinePage::SinePage(Controller &controller, QWidget *parent) : QWidget(parent), m_controller(controller)
{
    // The fields come first because buildChart ends with redrawPreview, which reads all three of
    // them.
    QWidget *fields = buildFields();
    buildChart();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(fields);
    layout->addWidget(ChartSin, 1);
}

QWidget *SinePage::buildFields()
{
    LabeledEditAmplitude = new ValueEdit("LabeledEditAmplitude");
    LabeledEditOffset = new ValueEdit("LabeledEditOffset");
    LabeledEditSize = new ValueEdit("LabeledEditSize");
    connect(LabeledEditAmplitude, &ValueEdit::clicked, this, [this] { askVolts(LabeledEditAmplitude); });
    connect(LabeledEditOffset, &ValueEdit::clicked, this, [this] { askVolts(LabeledEditOffset); });
    connect(LabeledEditSize, &ValueEdit::clicked, this, &SinePage::askPoints);
    // Only a new number of points redraws the preview.
    connect(LabeledEditSize, &QLineEdit::textChanged, this, &SinePage::redrawPreview);

    ProgressBarSinTable = named(new QProgressBar, "ProgressBarSinTable");
    ProgressBarSinTable->setTextVisible(false);
    ProgressBarSinTable->setFixedHeight(12);
    // Keeps its place while hidden, so that the button does not jump.
    QSizePolicy keep = ProgressBarSinTable->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    ProgressBarSinTable->setSizePolicy(keep);
    ProgressBarSinTable->setVisible(false);
    ButtonSinTable = named(new QPushButton(tr("Прошить таблицу")), "ButtonSinTable");
    connect(ButtonSinTable, &QPushButton::clicked, this, &SinePage::sendTable);

    auto *column = new QWidget;
    column->setFixedWidth(kFieldColumnWidth);
    auto *fields = new QVBoxLayout(column);
    fields->setContentsMargins(0, 0, 0, 0);
    const std::pair<QString, ValueEdit *> rows[] = {
        {tr("Амплитуда, В"), LabeledEditAmplitude},
        {tr("Смещение нуля, В"), LabeledEditOffset},
        {tr("Точек на период"), LabeledEditSize},
    };
    for (const auto &[caption, edit] : rows) {
        auto *label = new QLabel(caption);
        label->setBuddy(edit);
        fields->addWidget(label);
        fields->addWidget(edit);
        fields->addSpacing(6);
    }
    fields->addStretch();
    fields->addWidget(ProgressBarSinTable);
    fields->addWidget(ButtonSinTable);
    return column;
}

void SinePage::buildChart()
{
    ChartSin = named(new QCustomPlot, "ChartSin");
    describeChart(ChartSin, tr("Таблица синуса по точкам"), QString());
    ChartSin->setInteractions({});
    ChartSin->setBackground(kPlotBackground);
    ChartSin->axisRect()->setBackground(Qt::white);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    ChartSin->setLocale(locale);
    styleAxis(ChartSin->xAxis);
    styleAxis(ChartSin->yAxis);
    // Points are whole numbers: no ticks between them.
    auto points = QSharedPointer<QCPAxisTickerFixed>::create();
    points->setTickStep(1.0);
    // With 200 points a step of exactly 1 would crowd the axis; this strategy lets the ticker use
    // a whole multiple of it.
    points->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    ChartSin->xAxis->setTicker(points);

    m_series = ChartSin->addGraph();
    m_series->setName(QStringLiteral("CH 1"));
    m_series->setPen(QPen(kCurveColour, 2));
    ChartSin->legend->setVisible(true);
    ChartSin->legend->setBrush(Qt::white);
    ChartSin->legend->setBorderPen(QPen(kAxisColour));
    ChartSin->legend->setTextColor(Qt::black);
    ChartSin->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
    redrawPreview();
}

namespace {

// Turns a read that reports success as a bool and fills a reference into an optional, so that a
// failed read cannot be taken for a value of 0. T follows from the parameter of the function
// passed in.
template <typename T>
std::optional<T> readValue(bool (*read)(T &))
{
    T value{};
    if (!read(value))
        return std::nullopt;
    return value;
}

} // namespace

SinePage::Reading SinePage::readFromController()
{
    // No widget is used here, since this runs in the controller's thread. The three reads are
    // independent: one that fails leaves its own member empty and the next is still tried.
    Reading r;
    r.amplitude = readValue(ReadSineAmplitude);
    r.offset = readValue(ReadSineOffset);
    r.points = readValue(ReadSineSize);
    return r;
}

void SinePage::readParameters()
{
    m_controller.request(this, readFromController, [this](const Reading &r) {
        const QChar separator = decimalSeparator();
        // The volts are set before the points, because a changed points text redraws the preview
        // at once from the volts then in the fields.
        if (r.amplitude)
            LabeledEditAmplitude->setText(sineVoltsE4Text(*r.amplitude, separator));
        if (r.offset)
            LabeledEditOffset->setText(sineVoltsE4Text(*r.offset, separator));
        if (r.points)
            LabeledEditSize->setNumber(*r.points);
    });
}

void SinePage::askVolts(ValueEdit *edit)
{
    if (!m_ask)
        return;
    ValueQuestion question;
    question.maximum = kSineVoltsMaximum;
    question.decimals = true;
    question.valueFloat = sineVoltsValue(edit->text());
    // The answer is written in the shortest form, so a field that showed "1,6500" after a read
    // shows "1,65" once 1.65 is chosen.
    edit->setText(sineVoltsText(m_ask(this, question).valueFloat, decimalSeparator()));
}

void SinePage::askPoints()
{
    if (!m_ask)
        return;
    ValueQuestion question;
    question.maximum = kSinePointsMaximum;
    question.value = LabeledEditSize->number();
    LabeledEditSize->setNumber(m_ask(this, question).value);
}

void SinePage::redrawPreview()
{
    // A negative number counts as 0, for which sinePreview returns no values and the graph is
    // emptied.
    const int points = std::max(LabeledEditSize->number(), 0);
    const std::vector<std::int64_t> values =
        sinePreview(points, sineVoltsValue(LabeledEditAmplitude->text()), sineVoltsValue(LabeledEditOffset->text()));
    QVector<double> keys, counts;
    keys.reserve(points);
    counts.reserve(points);
    // The range only grows from 0 ... 4095, and it does so as soon as a value comes within the
    // margin of an edge: with 4 points and 1.65 V for both amplitude and offset the curve runs
    // from 0 to 4095 and the axis from -100 to 4195.
    double low = 0.0, high = kConverterTop;
    for (int i = 0; i < points; ++i) {
        const auto value = static_cast<double>(values[static_cast<std::size_t>(i)]);
        keys << i;
        counts << value;
        low = std::min(low, value - kValueMargin);
        high = std::max(high, value + kValueMargin);
    }
    // The keys are the indices in ascending order, so the last argument tells the graph to skip
    // its own sort.
    m_series->setData(keys, counts, true);
    // At least 1, so that the axis keeps a width when there are no points.
    ChartSin->xAxis->setRange(0, std::max(points, 1));
    ChartSin->yAxis->setRange(low, high);
    ChartSin->replot();
}

void SinePage::sendTable()
{
    // The pause is requested before the job is queued, and the callback lifts it whether or not
    // the upload succeeded. The disabled button keeps a second click from queuing another upload
    // meanwhile.
    emit pollPauseRequested(true);
    ButtonSinTable->setEnabled(false);
    // The fields are read here because the job must not touch them from the controller's thread.
    const auto points = static_cast<std::uint16_t>(LabeledEditSize->number());
    const double amplitude = sineVoltsValue(LabeledEditAmplitude->text());
    const double offset = sineVoltsValue(LabeledEditOffset->text());
    // The table, its parameters and the store are one job: nothing else
    // reaches the controller between its points.
    m_controller.request(
        this,
        [progress = BarProgress(ProgressBarSinTable, m_controller), points, offset, amplitude]() mutable {
            // Mind the argument order: UploadSineTable takes the offset first, WriteSineParameters
            // the amplitude. A failed upload skips both the parameters and the store, so new
            // parameters are not stored for a table that did not go through.
            const bool sent = UploadSineTable(points, progress, offset, amplitude);
            if (sent) {
                WriteSineParameters(sineParameterE4(amplitude), sineParameterE4(offset));
                StoreSettings();
            }
            return sent;
        },
        [this](bool sent) {
            ButtonSinTable->setEnabled(true);
            // The poll comes back before the operator reads the message: the
            // box may stay open for a long time.
            emit pollPauseRequested(false);
            if (!sent)
                showWindowModalMessage(this, QMessageBox::Critical, tr("Ошибка"), tr("Ошибка при передачи!"));
        });
}

} // namespace vepe
