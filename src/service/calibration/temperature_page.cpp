/*
 * Shows the temperature sensor's filtered output voltage and its deviation from the target, lets
 * the operator set the calibration DAC, and runs an automatic search that steps it. Device access
 * is handed to m_controller as a job, and a second function takes the job's result and updates the
 * widgets. updateTick() and searchTick() both carry m_filtered forward, so the filter continues
 * from one to the other. Manual DAC changes raise m_editCount, which lets readDac() recognise a
 * reply that has been overtaken. Changes of the search state have to be followed by
 * showSearchState(), which brings timer, button and text in line.
 */
#include "service/calibration/temperature_page.h"

#include "device/controller.h"

#include "service/step_buttons.h"
#include "widgets/control_tag.h"
#include "widgets/named.h"
#include "widgets/value_edit.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vepe {

namespace {

constexpr int kUpdatePeriodMs = 150;
constexpr int kSearchPeriodMs = 1;

QLabel *reading(const char *name, const QString &text)
{
    auto *label = named(new QLabel(text), name);
    QFont font = label->font();
    // Scaled from the label's own font, so a 10 pt font becomes 14 pt and the reading stays in
    // proportion to the rest of the page.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TemperaturePage::TemperaturePage(Controller &controller, QWidget *parent) : QWidget(parent), m_controller(controller)
{
    auto *hint = named(new QLabel(tr("При Т = 40 (1150 Ом) напряжение равно 1,057 В")), "LabelTempHint");
    hint->setFrameShape(QFrame::StyledPanel);
    hint->setAlignment(Qt::AlignCenter);
    hint->setMargin(6);

    LabelOutVoltage = reading("LabelOutVoltage", tr("Напряжение с выхода:"));
    LabelRasbros = reading("LabelRasbros", tr("Отклонение: "));
    auto *readings = new QVBoxLayout;
    readings->addWidget(LabelOutVoltage);
    readings->addWidget(LabelRasbros);
    readings->addStretch();

    ButtonAutoColibr = named(new QPushButton(tr("Авто. калибр.")), "ButtonAutoColibr");
    ButtonAutoColibr->setMinimumWidth(200);
    setTag(ButtonAutoColibr, AutoColibrTag::Idle);
    connect(ButtonAutoColibr, &QPushButton::clicked, this, &TemperaturePage::autoColibrClicked);
    auto *dacColumn = new QVBoxLayout;
    dacColumn->addWidget(buildDacGroup());
    dacColumn->addWidget(ButtonAutoColibr);
    dacColumn->addStretch();

    auto *middle = new QHBoxLayout;
    middle->addLayout(readings, 1);
    middle->addLayout(dacColumn);

    LabelAutoColibrState = named(new QLabel, "LabelAutoColibrState");
    LabelAutoColibrState->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addSpacing(8);
    layout->addLayout(middle, 1);
    layout->addWidget(LabelAutoColibrState);

    // Neither timer starts here. TimerUpdateValue is handed out through updateTimer() for the
    // window to run, while TimerAutoColibr follows the search state.
    TimerUpdateValue = named(new QTimer(this), "TimerUpdateValue");
    TimerUpdateValue->setInterval(kUpdatePeriodMs);
    connect(TimerUpdateValue, &QTimer::timeout, this, &TemperaturePage::updateTick);
    TimerAutoColibr = named(new QTimer(this), "TimerAutoColibr");
    TimerAutoColibr->setInterval(kSearchPeriodMs);
    connect(TimerAutoColibr, &QTimer::timeout, this, &TemperaturePage::searchTick);
}

QWidget *TemperaturePage::buildDacGroup()
{
    auto *box = new QGroupBox(tr("Значение ЦАП:"));
    EditDAC = new ValueEdit("EditDAC");
    EditDAC->setMinimumWidth(90);
    const auto [down, up] = makeStepButtons("sButton15", "sButton16");
    auto *row = new QHBoxLayout(box);
    row->addWidget(down);
    row->addWidget(EditDAC, 1);
    row->addWidget(up);

    // A click opens the value question, which ends in sendDac(); a number entered in the edit
    // itself goes to sendDac() directly.
    connect(EditDAC, &ValueEdit::clicked, this, &TemperaturePage::askDac);
    connect(EditDAC, &ValueEdit::entered, this, &TemperaturePage::sendDac);
    connect(down, &QPushButton::clicked, this, [this] { stepDac(StepDirection::Down); });
    connect(up, &QPushButton::clicked, this, [this] { stepDac(StepDirection::Up); });
    return box;
}

namespace {

// What a tick of the automatic search did on the session: its rounds with
// their readings and DAC steps.
struct SearchTick
{
    // A copy of the page's search. The job advances this copy, so m_search stays free for the page
    // to stop in the meantime.
    TemperatureSearch search;
    // Starts as m_filtered and returns to it when the tick is done, so the filter keeps its
    // history across ticks.
    std::uint32_t filtered = 0;
    // The last DAC value read in the tick; empty if no read succeeded, and EditDAC then keeps its
    // number.
    std::optional<std::uint16_t> dac;
    bool anyReading = false;
};

} // namespace

std::optional<std::uint16_t> TemperaturePage::readDacFromController()
{
    std::uint16_t dac = 0;
    // An empty result keeps a failed read apart from a DAC that really holds 0.
    if (!ReadTempDac(dac))
        return std::nullopt;
    return dac;
}

void TemperaturePage::readDac(std::function<void(std::optional<std::uint16_t>)> done)
{
    // A value the operator sets while the read is on its way stays shown.
    const int edits = m_editCount;
    m_controller.request(this, readDacFromController, [this, done, edits](std::optional<std::uint16_t> dac) {
        // If the count was 3 when the read was requested and a step has made it 4, the reply is
        // older than the operator's change and is not shown. done still receives it, so a caller
        // can get a value that differs from the one in EditDAC.
        if (dac && edits == m_editCount)
            EditDAC->setNumber(*dac);
        if (done)
            done(dac);
    });
}

int TemperaturePage::shownDac() const
{
    return EditDAC->number();
}

void TemperaturePage::showOutputVoltage()
{
    // Millivolts are split into volts and a three-digit remainder. The zero padding matters: 1005
    // gives 1 and "005", where an unpadded 5 would read as 1.5 V.
    LabelOutVoltage->setText(tr("Напряжение с выхода: %1.%2 В")
                                 .arg(m_filtered / 1000)
                                 .arg(m_filtered % 1000, 3, 10, QLatin1Char('0')));
}

void TemperaturePage::showDeviation()
{
    // Both sides are widened to a signed type because m_filtered is unsigned and may exceed the
    // target. With a target of 1057, a filtered 1100 gives -43 instead of wrapping round; a
    // positive result means the output is still too low.
    const qint64 deviation = qint64{kTempTargetMv} - qint64{m_filtered};
    LabelRasbros->setText(tr("Отклонение: %1").arg(deviation));
}

void TemperaturePage::updateTick()
{
    m_controller.tick(
        m_updating, this,
        [] {
            std::uint16_t raw = 0;
            return ReadTempSensorOutput(raw) ? std::optional<std::uint16_t>(raw) : std::nullopt;
        },
        [this](std::optional<std::uint16_t> raw) {
            // A failed reading leaves the filter and the voltage text as they were; the deviation
            // is redrawn from the last filtered value.
            if (raw) {
                m_filtered = filteredVoltage(m_filtered, *raw);
                showOutputVoltage();
            }
            showDeviation();
        });
}

void TemperaturePage::askDac()
{
    if (!m_ask)
        return;
    ValueQuestion question;
    question.maximum = kTempDacMaximum;
    question.value = EditDAC->number();
    // sendDac() takes its number from EditDAC, so the answer must be put there first. Whatever
    // m_ask returns is sent, even when it equals the old value.
    EditDAC->setNumber(m_ask(this, question).value);
    sendDac();
}

void TemperaturePage::sendDac()
{
    ++m_editCount;
    // The number is taken from the edit here and captured by value, so the job does not touch the
    // widget.
    m_controller.post(this, [dac = static_cast<std::uint16_t>(EditDAC->number())] { WriteTempDac(dac); });
}

void TemperaturePage::stepDac(StepDirection direction)
{
    ++m_editCount;
    m_controller.request(
        this,
        [direction]() -> std::optional<std::uint16_t> {
            std::uint16_t dac = 0;
            if (!ReadTempDac(dac))
                return std::nullopt;
            // The step starts from the value just read, not from the one shown. Adding 65535 and
            // keeping 16 bits subtracts one: 500 + 65535 = 66035, which becomes 499. At the ends
            // the value wraps, 0 down to 65535 and 65535 up to 0.
            dac = static_cast<std::uint16_t>(direction == StepDirection::Up ? dac + 1 : dac + 65535);
            WriteTempDac(dac);
            return dac;
        },
        [this](std::optional<std::uint16_t> dac) {
            if (dac)
                EditDAC->setNumber(*dac);
        });
}

void TemperaturePage::autoColibrClicked()
{
    if (m_search.running()) {
        stopSearch(TemperatureSearch::State::Stopped);
        return;
    }
    m_search.start();
    TimerAutoColibr->start();
    showSearchState();
}

void TemperaturePage::stopSearch(TemperatureSearch::State reason)
{
    // The window calls this on closing even when no search runs. Without this test, the text of a
    // search that had already ended would be replaced by the one for a closed window.
    if (!m_search.running())
        return;
    m_search.stop(reason);
    showSearchState();
}

void TemperaturePage::searchTick()
{
    // The tick's rounds run as one job on the session; the page shows where
    // they left the search. Only a reading that came back counts.
    m_controller.tick(
        m_searching, this,
        [tick = SearchTick{m_search, m_filtered, std::nullopt, false},
         present = m_controller.device().connected()]() mutable {
            for (int round = 0; round < TemperatureSearch::kRoundsPerTick; ++round) {
                // present is the connection state from when the tick was requested; it is not
                // looked up again between rounds.
                if (!tick.search.beginRound(present))
                    break;
                std::uint16_t raw = 0;
                const bool read = ReadTempSensorOutput(raw);
                if (read) {
                    tick.filtered = filteredVoltage(tick.filtered, raw);
                    tick.anyReading = true;
                }
                // Read before this round's step, so it is the DAC value in force for this round's
                // reading. When the search ends without another move, it is also the final value.
                if (const std::optional<std::uint16_t> dac = readDacFromController())
                    tick.dac = dac;
                // A failed reading is passed on too, with read false and the filtered value
                // unchanged, so the search itself decides how to go on.
                const std::optional<SearchMove> move = tick.search.afterReading(read, tick.filtered);
                if (!move)
                    break;
                StepTempDac(move->size, move->direction);
            }
            return tick;
        },
        [this](const SearchTick &tick) {
            m_filtered = tick.filtered;
            if (tick.anyReading)
                showOutputVoltage();
            // Must come before showSearchState(), whose success message quotes the text of
            // EditDAC.
            if (tick.dac)
                EditDAC->setNumber(*tick.dac);
            showDeviation();
            // Stopped here meanwhile (the operator, the window): that stays.
            if (m_search.running())
                m_search = tick.search;
            if (!m_search.running())
                showSearchState();
        });
}

// Derives everything from m_search, so calling it again in the same state changes nothing. The
// idle state leaves the text empty.
void TemperaturePage::showSearchState()
{
    using State = TemperatureSearch::State;
    const bool running = m_search.running();
    if (!running)
        TimerAutoColibr->stop();
    else if (!TimerAutoColibr->isActive())
        TimerAutoColibr->start();
    setTag(ButtonAutoColibr, running ? AutoColibrTag::Running : AutoColibrTag::Idle);
    ButtonAutoColibr->setText(running ? tr("Стоп") : tr("Авто. калибр."));

    QString text;
    switch (m_search.state()) {
    case State::Idle: break;
    case State::Running: text = tr("Автокалибровка: ЦАП подбирается до 1,057 В на выходе..."); break;
    case State::Reached:
        text = tr("Автокалибровка завершена: на выходе 1,057 В, ЦАП %1.").arg(EditDAC->text());
        break;
    case State::Stopped: text = tr("Автокалибровка остановлена оператором."); break;
    case State::ControllerGone: text = tr("Автокалибровка остановлена: прибор отключён."); break;
    case State::NotAnswering: text = tr("Автокалибровка остановлена: прибор не отвечает."); break;
    case State::RoundsSpent:
        text = tr("Автокалибровка остановлена: 1,057 В не достигнуто за %1 циклов.")
                   .arg(TemperatureSearch::kRoundBound);
        break;
    case State::WindowClosed: text = tr("Автокалибровка остановлена: окно было закрыто."); break;
    }
    LabelAutoColibrState->setText(text);
}

} // namespace vepe
