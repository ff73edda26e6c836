/*
 * Lets the operator view and change seven regulator parameters and shows the regulator's integral
 * sum. The position in kParameterOrder links a parameter to its caption, its controls, its entry
 * in m_parameters and its slot in Reading::all, so these must stay in the same order. Entered
 * values go out through sendEdit() and button steps through step(); both raise m_editCount, which
 * makes readParameters() leave the edits alone when its reply comes late. Apart from that, a timer
 * drives feedTick(), which updates the sum and passes samples to a chart if one was given.
 */
#include "service/service_tools/pid_page.h"

#include "charts/internal_values/internal_values_chart.h"
#include "device/controller.h"
#include "widgets/value_edit.h"
#include "service/step_buttons.h"
#include "widgets/control_tag.h"
#include "widgets/named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vepe {

namespace {

constexpr int kFeedPeriodMs = 100;
// The seven parameters in the page's order; P, D and I first.
constexpr std::array<RegulatorParam, 7> kParameterOrder{
    RegulatorParam::P,        RegulatorParam::D,           RegulatorParam::I,           RegulatorParam::Divider,
    RegulatorParam::SumLimit, RegulatorParam::NeutralZone, RegulatorParam::SetpointMax,
};
// The largest number that survives the conversion to 16 bits in sendEdit().
constexpr double kParameterMaximum = 65535;

} // namespace

PidPage::PidPage(Controller &controller, QWidget *parent) : QWidget(parent), m_controller(controller)
{
    auto *grid = new QGridLayout;
    const QString captions[] = {
        tr("\"П\" часть"),         tr("\"Д\" часть"),        tr("\"И\" часть"),        tr("Общий делитель"),
        tr("Ограничение суммы"), tr("Зона макс. воздействия"), tr("Максимум уставки"),
    };
    struct Names
    {
        const char *edit, *minus, *plus;
    };
    // Rows follow kParameterOrder, not the button numbers: "И" stands third with sButton3 and
    // sButton4, after "Д" with sButton5 and sButton6.
    constexpr Names names[] = {
        {"EditP", "sButton1", "sButton2"},       {"EditD", "sButton5", "sButton6"},
        {"EditI", "sButton3", "sButton4"},       {"EditPDiv", "sButton13", "sButton14"},
        {"EditIRange", "sButton9", "sButton10"}, {"EditNeitral", "sButton7", "sButton8"},
        {"EditMaxUst", "sButton11", "sButton12"},
    };
    for (int i = 0; i < 7; ++i) {
        auto *box = new QGroupBox(captions[i]);
        m_parameters[i].param = kParameterOrder[i];
        buildParameter(i, box, names[i].edit, names[i].minus, names[i].plus);
        // Four boxes to a row: index 3 ends the first row, and index 5 lands in row 1, column 1.
        grid->addWidget(box, i / 4, i % 4);
    }

    auto *sumRow = new QHBoxLayout;
    sumRow->addWidget(new QLabel(tr("Интеграл сумма:")));
    ISumm = named(new QLabel(QStringLiteral("0")), "ISumm");
    ISumm->setMinimumWidth(120);
    sumRow->addWidget(ISumm);
    sumRow->addStretch();
    Button2 = named(new QPushButton(tr("График")), "Button2");
    Button2->setMinimumWidth(120);
    sumRow->addWidget(Button2);
    connect(Button2, &QPushButton::clicked, this, &PidPage::chartRequested);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(sumRow);

    // Kept for the life of the page, so successive ticks pass the same feed object to
    // feedRegulatorSample().
    m_feed = std::make_unique<RegulatorFeed>();
    TMUPD = named(new QTimer(this), "TMUPD");
    TMUPD->setInterval(kFeedPeriodMs);
    connect(TMUPD, &QTimer::timeout, this, &PidPage::feedTick);
}

// Defaulted here because the header only declares RegulatorFeed, and destroying its unique_ptr
// needs the complete type.
PidPage::~PidPage() = default;

void PidPage::buildParameter(int index, QWidget *box, const char *edit, const char *minus, const char *plus)
{
    Parameter &p = m_parameters[index];
    p.edit = new ValueEdit(edit);
    const auto [down, up] = makeStepButtons(minus, plus);
    auto *row = new QHBoxLayout(box);
    row->addWidget(down);
    row->addWidget(p.edit, 1);
    row->addWidget(up);

    connect(p.edit, &ValueEdit::clicked, this, [this, index] { editClicked(m_parameters[index]); });
    connect(p.edit, &ValueEdit::entered, this, [this, index] { sendEdit(m_parameters[index]); });
    connect(down, &QPushButton::clicked, this, [this, index] { step(m_parameters[index], StepDirection::Down); });
    connect(up, &QPushButton::clicked, this, [this, index] { step(m_parameters[index], StepDirection::Up); });
}

PidPage::Reading PidPage::readFromController()
{
    Reading reading;
    // Stores a successful value in its slot of all and also returns it; a failure leaves the slot
    // empty, which is distinct from a value of 0.
    auto read = [&](std::size_t index) -> std::optional<std::uint16_t> {
        std::uint16_t value = 0;
        if (!ReadRegulatorParam(kParameterOrder[index], value))
            return std::nullopt;
        reading.all[index] = value;
        return value;
    };
    // P, D and I in a chain: each only after the one before was read.
    if ((reading.p = read(0)) && (reading.d = read(1)))
        reading.i = read(2);
    // These four do not depend on the chain or on each other. If P fails, slots 0 to 2 stay empty,
    // yet slots 3 to 6 are still tried.
    for (std::size_t i = 3; i < kParameterOrder.size(); ++i)
        read(i);
    return reading;
}

void PidPage::readParameters(std::function<void(const Reading &)> done)
{
    // A value the operator sets while the read is on its way stays shown.
    const int edits = m_editCount;
    m_controller.request(this, readFromController, [this, done, edits](const Reading &reading) {
        // The count is part of the loop condition, so after an operator's change not one edit is
        // overwritten, including those of the other parameters. done still gets the full reading.
        for (std::size_t i = 0; i < m_parameters.size() && edits == m_editCount; ++i) {
            if (reading.all[i])
                m_parameters[i].edit->setNumber(*reading.all[i]);
        }
        if (done)
            done(reading);
    });
}

int PidPage::shown(RegulatorParam param) const
{
    for (const Parameter &p : m_parameters) {
        if (p.param == param)
            return p.edit->number();
    }
    // Reached only for a parameter that has no entry on this page.
    return 0;
}

void PidPage::editClicked(const Parameter &p)
{
    if (!m_ask)
        return;
    ValueQuestion question;
    question.maximum = kParameterMaximum;
    question.value = p.edit->number();
    // sendEdit() reads the number back from the edit, so the answer has to be stored there before
    // the call.
    p.edit->setNumber(m_ask(this, question).value);
    sendEdit(p);
}

void PidPage::sendEdit(const Parameter &p)
{
    ++m_editCount;
    // Parameter and number are copied into the job, so later changes to the edit do not alter what
    // is written.
    m_controller.post(this, [param = p.param, value = static_cast<std::uint16_t>(p.edit->number())] {
        WriteRegulatorParam(param, value);
    });
}

void PidPage::step(const Parameter &p, StepDirection direction)
{
    // Counted when the step is requested, not when it is answered, so a read already on its way
    // cannot put an older number back.
    ++m_editCount;
    ValueEdit *edit = p.edit;
    m_controller.request(
        this, [param = p.param, direction] { return StepRegulatorParam(param, direction); },
        [edit](std::optional<std::uint16_t> sent) {
            // Without an answer the edit keeps its number.
            if (sent)
                edit->setNumber(*sent);
        });
}

void PidPage::feedTick()
{
    m_controller.tick(
        m_feeding, this,
        [] {
            TRegInternals internals;
            return ReadRegInternals(internals) ? std::optional<TRegInternals>(internals) : std::nullopt;
        },
        [this](std::optional<TRegInternals> internals) {
            if (!internals)
                return; // a tick without an answer stores nothing
            ISumm->setText(QString::number(internals->IntegralSum));
            // The chart is optional; the sum above is updated without one.
            if (m_chart)
                feedRegulatorSample(*m_chart, *m_feed, *internals);
        });
}

} // namespace vepe
