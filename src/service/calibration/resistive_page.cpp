/*
 * Sets the two ends of a resistive pump's voltage range and starts its calibration, with the
 * device work handed to the Controller as jobs. Jobs that need the field values carry a copy taken
 * when they are queued and do not read the widgets. The minimum and the calibration each go
 * through their sequence in one job. The maximum has waits, so runMaximumStage, showWait and the
 * timers pass m_maximum round in a loop until a stage reports no further wait.
 */
#include "service/calibration/resistive_page.h"

#include "device/controller.h"

#include "device/commands.h"
#include "widgets/named.h"
#include "widgets/value_edit.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace vepe {

namespace {

constexpr int kRangeDigits = 4;
constexpr int kSideColumnWidth = 210;

// Runs a sequence that has no waits at once.
void runNow(ResCalibrationSequence sequence, const TResCalibrationRange &range)
{
    ResCalibrationRun run;
    run.start(std::move(sequence));
    // The wait that runStage returns is dropped, so the stages of a sequence with waits would
    // follow each other without a pause. The maximum therefore goes through m_maximum and
    // runMaximumStage instead.
    while (run.running())
        run.runStage(range);
}

} // namespace

ResistivePage::ResistivePage(Controller &controller, QWidget *parent) : QWidget(parent), m_controller(controller)
{
    edResMin = new ValueEdit("edResMin");
    edResMin->setMaxLength(kRangeDigits);
    edResMax = new ValueEdit("edResMax");
    ButtonResMin = named(new QPushButton(tr("Установить МИНИМУМ")), "ButtonResMin");
    ButtonResMax = named(new QPushButton(tr("Установить МАКСИМУМ")), "ButtonResMax");
    ButtonResColibr = named(new QPushButton(tr("КАЛИБРОВАТЬ")), "ButtonResColibr");
    ButtonResColibr->setMinimumWidth(200);
    for (QPushButton *b : {ButtonResMin, ButtonResMax}) {
        // The long captions need the room of the theme's side padding.
        b->setStyleSheet(QStringLiteral("QPushButton { padding-left: 4px; padding-right: 4px; }"));
    }
    LabelResState = named(new QLabel, "LabelResState");
    LabelResState->setWordWrap(true);

    connect(edResMin, &ValueEdit::clicked, this, [this] { askRange(edResMin); });
    connect(edResMax, &ValueEdit::clicked, this, [this] { askRange(edResMax); });
    connect(ButtonResMin, &QPushButton::clicked, this, &ResistivePage::setMinimum);
    connect(ButtonResMax, &QPushButton::clicked, this, &ResistivePage::setMaximum);
    connect(ButtonResColibr, &QPushButton::clicked, this, &ResistivePage::calibrate);

    auto *columns = new QHBoxLayout;
    columns->addWidget(buildColumn(tr("Настройка минимума"), tr("Минимум VE, мВ"), edResMin, ButtonResMin));
    columns->addWidget(buildInstruction(), 1);
    columns->addWidget(buildColumn(tr("Настройка максимума"), tr("Максимум VE, мВ"), edResMax, ButtonResMax));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(LabelResState, 1);
    bottom->addWidget(ButtonResColibr);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);

    // The timer repeats by default; runMaximumStage stops it on entry, so one start gives one
    // further stage.
    timResColibr = named(new QTimer(this), "timResColibr");
    timResColibr->setInterval(resWaitMs(ResCalibrationWait::Measurement));
    connect(timResColibr, &QTimer::timeout, this, &ResistivePage::runMaximumStage);
}

QWidget *ResistivePage::buildColumn(const QString &caption, const QString &label, ValueEdit *edit,
                                    QPushButton *button)
{
    auto *box = new QGroupBox(caption);
    box->setFixedWidth(kSideColumnWidth);
    auto *column = new QVBoxLayout(box);
    auto *text = new QLabel(label);
    text->setBuddy(edit);
    column->addWidget(text);
    column->addWidget(edit);
    column->addStretch();
    column->addWidget(button);
    return box;
}

QWidget *ResistivePage::buildInstruction()
{
    auto *text = named(new QLabel(tr("1. Переключите прибор в режим резистивного датчика.\n"
                                     "2. Подключите резистивный ТНВД.\n"
                                     "3. Установите рейку ТНВД в минимум.\n"
                                     "4. Измерьте мультиметром напряжение в контрольной точке "
                                     "платы резистивного входа.\n"
                                     "5. Введите его в поле минимума.\n"
                                     "6. Нажмите «Установить МИНИМУМ».\n"
                                     "7. Нажмите «Установить МАКСИМУМ».\n"
                                     "8. В течение 5 секунд повторите измерение.\n"
                                     "9. Введите его в поле максимума.\n"
                                     "10. Нажмите «КАЛИБРОВАТЬ».")),
                       "LabelResInstruction");
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setFrameShape(QFrame::StyledPanel);
    text->setMargin(6);
    return text;
}

void ResistivePage::readRange()
{
    // A value the operator enters while the read is on its way stays.
    const int edits = m_edits;
    m_controller.request(
        this,
        [] {
            TResCalibrationRange range;
            return ReadResCalibrationRange(range) ? std::optional<TResCalibrationRange>(range) : std::nullopt;
        },
        [this, edits](std::optional<TResCalibrationRange> range) {
            // This comes before the failure check, so an edit also suppresses the message about an
            // unanswered read. An edit in either field discards the whole answer, not just that
            // field's half.
            if (edits != m_edits)
                return;
            if (!range) {
                LabelResState->setText(tr("Диапазон не прочитан: прибор не ответил, в полях прежние значения."));
                return;
            }
            edResMin->setNumber(range->Min);
            edResMax->setNumber(range->Max);
            LabelResState->clear();
        });
}

void ResistivePage::askRange(ValueEdit *edit)
{
    if (!m_ask)
        return;
    ValueQuestion question;
    question.maximum = kResRangeMaximum;
    question.value = edit->number();
    // Counted before the question is asked: if a read is answered while the operator is still
    // choosing, m_edits already differs from its copy and the answer is dropped. The count rises
    // even when the chosen value equals the old one.
    ++m_edits;
    edit->setNumber(m_ask(this, question).value);
}

TResCalibrationRange ResistivePage::shownRange() const
{
    return {static_cast<std::uint16_t>(edResMin->number()), static_cast<std::uint16_t>(edResMax->number())};
}

void ResistivePage::setMinimum()
{
    m_controller.post(this, [range = shownRange()] { runNow(resMinimumSequence(), range); });
}

void ResistivePage::setMaximum()
{
    // The button stays off from here until showWait gets ResCalibrationWait::None, because a
    // second start would replace the state in m_maximum while a stage of the first one is still
    // out or waiting.
    ButtonResMax->setEnabled(false);
    m_maximum.start(resMaximumSequence());
    runMaximumStage();
}

// One stage of the maximum setting, then its wait: the 5 s of the
// measurement on timResColibr, the 1 s for the rack on a single shot. The
// window stays live throughout.
void ResistivePage::runMaximumStage()
{
    // Both the repeating timer and the single shot lead here; stopping the timer first keeps it
    // from firing again while the stage's job is out.
    timResColibr->stop();
    if (!m_maximum.running())
        return;
    // The stage's requests go out as one job; its wait starts once they have.
    m_controller.request(
        this,
        [run = m_maximum, range = shownRange()]() mutable {
            // The range is captured anew for each stage, so a value entered during a wait goes
            // with the next stage.
            const ResCalibrationWait wait = run.runStage(range);
            return std::make_pair(run, wait);
        },
        [this](const std::pair<ResCalibrationRun, ResCalibrationWait> &done) {
            // The job advanced its own copy of the run; that copy now replaces m_maximum, so the
            // member itself is touched only in the page's thread. Without this the next call would
            // repeat the same stage.
            m_maximum = done.first;
            showWait(done.second);
        });
}

void ResistivePage::showWait(ResCalibrationWait wait)
{
    // Measurement and Settling each arrange one more call of runMaximumStage; None arranges
    // nothing, which ends the chain, and it is the one case that enables the button again.
    switch (wait) {
    case ResCalibrationWait::Measurement:
        LabelResState->setText(tr("Рейка в максимуме: повторите измерение в течение 5 секунд."));
        timResColibr->start();
        break;
    case ResCalibrationWait::Settling:
        LabelResState->setText(tr("Максимум записан, рейка возвращается..."));
        // With the page as context, the shot is cancelled if the page is destroyed during the
        // wait.
        QTimer::singleShot(resWaitMs(ResCalibrationWait::Settling), this, &ResistivePage::runMaximumStage);
        break;
    case ResCalibrationWait::None:
        LabelResState->setText(tr("Максимум записан. Введите измеренное значение в поле максимума."));
        ButtonResMax->setEnabled(true);
        break;
    }
}

void ResistivePage::calibrate()
{
    m_controller.post(this, [range = shownRange()] { runNow(resCalibrateSequence(), range); });
}

} // namespace vepe
