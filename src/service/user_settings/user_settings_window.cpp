/*
 * Runs the dialog in which the operator measures the rack sensor at both ends, calibrates the
 * selected pumps and handles the defaults. The widgets are built on the first show, and each
 * opening reads the rack ranges again and forgets both ratios. A measurement button starts the
 * sampler, whose result lands in the ratio of that end; calibrate() joins the ratios with the
 * voltages in the rows, reports the plan and posts the writes. Controller traffic is handed over
 * as closures that carry copies of what they need, and closing the window posts a store of the
 * settings.
 */
#include "service/user_settings/user_settings_window.h"

#include "device/commands.h"
#include "device/controller.h"
#include "service/user_settings/rack_calibration.h"
#include "service/user_settings/ratio_sampler.h"
#include "widgets/control_tag.h"
#include "widgets/header_bar.h"
#include "widgets/named.h"
#include "widgets/value_edit.h"
#include "widgets/window_modal_message.h"
#include "widgets/window_placement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>
#include <vector>

namespace vepe {

namespace {

constexpr int kClientWidth = 900;
constexpr int kClientHeight = 415;
constexpr int kEditDigits = 4;
constexpr int kEditWidth = 90;
constexpr int kToggleWidth = 112;
constexpr int kToggleHeight = 46;
constexpr int kReportWidth = 330;
constexpr int kHintGap = 6;

QLabel *columnTitle(const QString &text)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The edit starts disabled because its pump's toggle starts released; pressing the toggle enables
// it.
ValueEdit *voltageEdit(const char *name)
{
    auto *edit = new ValueEdit(name);
    edit->setMaxLength(kEditDigits);
    edit->setFixedWidth(kEditWidth);
    edit->setEnabled(false);
    return edit;
}

// The default branch names every type other than VE and PE as ZEXEL, so callers should pass only
// types taken from the rows or from a plan.
QString pumpName(std::uint8_t pumpType)
{
    switch (pumpType) {
    case PumpVE: return QStringLiteral("VE");
    case PumpPE: return QStringLiteral("PE");
    default: return QStringLiteral("ZEXEL");
    }
}

} // namespace

UserSettingsWindow::UserSettingsWindow(Controller &controller, QWidget *parent)
    : BuiltOnFirstShow(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("FormUserSetings"));
    setWindowTitle(tr("Настройки пользователя"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Created here and not in build(), because followConnection() asks the sampler whether it is
    // running even if the window has never been shown.
    m_sampler = new RatioSampler(m_controller, this);
}

UserSettingsWindow::~UserSettingsWindow() = default;

void UserSettingsWindow::build()
{
    // Built on the first show: most sessions never open the settings.
    connect(m_sampler, &RatioSampler::runningChanged, this, &UserSettingsWindow::measurementRunning);
    // pbMin does not exist yet at this point. The lambda reads the member when the signal arrives,
    // and no measurement can start before the page with its buttons is built below.
    connect(m_sampler, &RatioSampler::progressChanged, this, [this](int samples) { pbMin->setValue(samples); });
    connect(m_sampler, &RatioSampler::finished, this, &UserSettingsWindow::measurementFinished);

    auto *pages = named(new QTabWidget, "PageControlUser");
    pages->setDocumentMode(true);
    // Building the page also creates ButtonSaveBack and pbMin, so it has to come before the last
    // line of this function, which uses ButtonSaveBack.
    pages->addTab(buildCalibrationPage(), tr("Калибровка"));
    pages->addTab(named(new QWidget, "TabProgramSettings"), tr("Настройки программы"));

    ButtonOK = named(new QPushButton(tr("OK")), "ButtonOK");
    ButtonOK->setMinimumWidth(100);
    // Inside a QDialog a push button is an auto-default button unless told otherwise, and Enter
    // would press it; here that would close the window.
    ButtonOK->setAutoDefault(false);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ButtonOK);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(bottom);
    setFixedSize(kClientWidth, kClientHeight);

    // The hint that asks the operator to wait while a measurement runs.
    m_hint = named(new QLabel(tr("Пожалуйста дождитесь завершения операции."), this), "HintBusy");
    m_hint->setStyleSheet(QStringLiteral(
        "QLabel { background: #FFFFE1; color: #000000; border: 1px solid #767676; padding: 4px; }"));
    // The hint belongs to no layout, so nothing else gives it a size; showBusyHint() places it by
    // hand.
    m_hint->adjustSize();
    m_hint->hide();
    m_hintTimer = named(new QTimer(this), "TimerHint");
    m_hintTimer->setSingleShot(true);
    m_hintTimer->setInterval(kHintMs);
    connect(m_hintTimer, &QTimer::timeout, m_hint, &QWidget::hide);
    // The engineering mode may have been switched on before the widgets existed; the remembered
    // flag is applied here.
    ButtonSaveBack->setVisible(m_engineering);
}

// Fills m_rows and creates the controls that the other methods use through members. The rows are
// set up in the order VE, PE, ZEXEL, which readRanges() and calibrate() rely on when they work by
// index.
QWidget *UserSettingsWindow::buildCalibrationPage()
{
    auto *page = named(new QWidget, "TabCalibration");

    HintCol = new HeaderBar(tr("Калибровка VE насоса"));
    HintCol->setObjectName(QStringLiteral("HintCol"));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->addWidget(columnTitle(tr("Настройка минимума")), 0, 0);
    grid->addWidget(columnTitle(tr("Настройка максимума")), 0, 2);

    struct Names
    {
        std::uint8_t pumpType;
        const char *toggle, *minimum, *maximum;
        QString caption;
    };
    const Names names[] = {
        {PumpVE, "ChVE", "SEditMin", "SEditMax", tr("Калибровка\nVE")},
        {PumpPE, "ChPE", "SEditMinPe", "SEditMaxPE", tr("Калибровка\nPE")},
        {PumpZEXEL, "ChZEX", "SEditMinZEX", "SEditMaxZEX", tr("Калибровка\nZEX")},
    };
    const QString pumps[] = {QStringLiteral("VE"), QStringLiteral("PE"), QStringLiteral("ZEX")};
    for (int i = 0; i < 3; ++i) {
        // A reference to the element in m_rows and not a copy: the toggle's lambda below keeps it
        // after this function returns, and a local row would leave it dangling.
        PumpRow &row = m_rows[i];
        row.pumpType = names[i].pumpType;
        row.minimum = voltageEdit(names[i].minimum);
        row.maximum = voltageEdit(names[i].maximum);
        row.minimum->setAccessibleName(tr("Минимум рейки %1, В").arg(pumps[i]));
        row.maximum->setAccessibleName(tr("Максимум рейки %1, В").arg(pumps[i]));
        // A sticky button: pressed once it stays down until pressed again.
        row.toggle = named(new QPushButton(names[i].caption), names[i].toggle);
        row.toggle->setCheckable(true);
        row.toggle->setFixedSize(kToggleWidth, kToggleHeight);
        // The theme's padding would leave the caption no room.
        row.toggle->setStyleSheet(QStringLiteral("QPushButton { padding: 2px; }"));
        grid->addWidget(row.minimum, i + 1, 0, Qt::AlignCenter);
        grid->addWidget(row.toggle, i + 1, 1, Qt::AlignCenter);
        grid->addWidget(row.maximum, i + 1, 2, Qt::AlignCenter);
        connect(row.toggle, &QPushButton::toggled, this, [&row](bool on) {
            row.minimum->setEnabled(on);
            row.maximum->setEnabled(on);
        });
        // Each lambda captures the pointer by value, because the loop variable is gone by the time
        // of a click.
        for (ValueEdit *edit : {row.minimum, row.maximum})
            connect(edit, &ValueEdit::clicked, this, [this, edit] { editClicked(edit); });
    }

    ReikaSetMin = named(new QPushButton(tr("Установить МИНИМУМ")), "ReikaSetMin");
    ReikaSetMax = named(new QPushButton(tr("Установить МАКСИМУМ")), "ReikaSetMax");
    // The tag is how startMeasurement() learns which end of the rack is measured, since both
    // buttons share one handler.
    setTag(ReikaSetMin, MeasureTag::Minimum);
    setTag(ReikaSetMax, MeasureTag::Maximum);
    for (QPushButton *button : {ReikaSetMin, ReikaSetMax}) {
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, button] { startMeasurement(button); });
    }
    grid->addWidget(ReikaSetMin, 4, 0);
    grid->addWidget(ReikaSetMax, 4, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    pbMin = named(new QProgressBar, "pbMin");
    // The bar counts samples directly, so a full bar equals the sample count of a complete
    // measurement.
    pbMin->setRange(0, RatioSampler::kSamples);
    pbMin->setValue(0);
    pbMin->setTextVisible(false);
    pbMin->setFixedHeight(14);
    pbMin->setAccessibleName(tr("Ход измерения"));

    auto *left = new QVBoxLayout;
    left->addWidget(HintCol);
    left->addSpacing(4);
    left->addLayout(grid);
    left->addStretch();
    left->addWidget(pbMin);

    ListBoxReport = named(new QListWidget, "ListBoxReport");
    ListBoxReport->setAccessibleName(tr("Результаты калибровки"));
    ListBoxReport->setFixedWidth(kReportWidth);
    ListBoxReport->setSelectionMode(QAbstractItemView::NoSelection);
    ListBoxReport->setFocusPolicy(Qt::NoFocus);

    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(ListBoxReport);

    sbColibr = named(new QPushButton(tr("Калибровать")), "sbColibr");
    sbRestorySetings = named(new QPushButton(tr("Восстановить настройки по умолчанию")), "sbRestorySetings");
    ButtonSaveBack = named(new QPushButton(tr("Сохранить значения по умолчанию")), "ButtonSaveBack");
    ButtonSaveBack->setVisible(false); // the engineering mode shows it
    for (QPushButton *button : {sbColibr, sbRestorySetings, ButtonSaveBack})
        button->setAutoDefault(false);
    sbColibr->setMinimumWidth(140);
    connect(sbColibr, &QPushButton::clicked, this, &UserSettingsWindow::calibrate);
    connect(sbRestorySetings, &QPushButton::clicked, this, &UserSettingsWindow::restoreDefaults);
    connect(ButtonSaveBack, &QPushButton::clicked, this, &UserSettingsWindow::saveDefaults);
    auto *actions = new QHBoxLayout;
    actions->addWidget(sbColibr);
    actions->addStretch();
    actions->addWidget(sbRestorySetings);
    actions->addWidget(ButtonSaveBack);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top, 1);
    layout->addLayout(actions);
    return page;
}

void UserSettingsWindow::showOver(QWidget *owner)
{
    // Centred by its built size.
    ensureBuilt();
    // Taken before the window is shown, as it would read false afterwards. A window that is
    // already open is not made modal a second time.
    const bool opening = !isVisible();
    if (opening)
        makeModalTo(*this, owner);
    showOverOwner(*this, owner, opening);
}

void UserSettingsWindow::showEngineeringControls()
{
    // Kept even when the widgets do not exist yet, so that build() can show the button later; the
    // call therefore works before and after the first show.
    m_engineering = true;
    if (built())
        ButtonSaveBack->setVisible(true);
}

void UserSettingsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Without this check, restoring a minimised window would read the ranges over the operator's
    // typed voltages and drop ratios already measured.
    if (event->spontaneous())
        return; // the window system showing it again, not an opening
    // A pump type without a header leaves the text as it is, which before any change is the VE
    // title set in buildCalibrationPage().
    if (const std::optional<QString> header = RackCalibrationText::header(m_controller.device().pumpType))
        HintCol->setText(*header);
    readRanges();
    // Zero means not measured, so every opening requires both ends to be measured again before a
    // calibration is accepted.
    m_kDivMin = 0.0;
    m_kDivMax = 0.0;
}

// Reads the three pumps' ranges in one request and fills the edits from its answer. Each pump is
// judged by itself: if only PE fails, VE and ZEXEL still get their numbers, while the PE edits are
// emptied and the report names PE.
void UserSettingsWindow::readRanges()
{
    // The types are copied out so that the reading closure holds plain bytes and touches neither
    // the rows nor their widgets.
    std::array<std::uint8_t, 3> pumps{};
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        pumps[i] = m_rows[i].pumpType;
    m_controller.request(
        this,
        [pumps] {
            std::array<std::optional<TRackRange>, 3> ranges;
            for (std::size_t i = 0; i < pumps.size(); ++i) {
                TRackRange range;
                if (ReadRackRange(pumps[i], range))
                    ranges[i] = range;
            }
            return ranges;
        },
        [this](const std::array<std::optional<TRackRange>, 3> &ranges) {
            for (std::size_t i = 0; i < m_rows.size(); ++i) {
                const PumpRow &row = m_rows[i];
                if (ranges[i]) {
                    row.minimum->setNumber(ranges[i]->Min);
                    row.maximum->setNumber(ranges[i]->Max);
                    continue;
                }
                // Empty rather than another pump's numbers: nothing was read.
                row.minimum->clear();
                row.maximum->clear();
                addReport({tr("Диапазон рейки %1 не прочитан").arg(pumpName(row.pumpType))});
            }
        });
}

void UserSettingsWindow::followConnection(ConnectionState state)
{
    if (state == ConnectionState::Connected || !m_sampler->isRunning())
        return;
    // Set before stop(), because stop() emits finished() at once and measurementFinished() uses
    // this flag to choose between a lost controller and one that does not answer.
    m_measurementLostController = true;
    m_sampler->stop();
}

void UserSettingsWindow::editClicked(ValueEdit *edit)
{
    // The calibrate button doubles as the busy sign: measurementRunning() disables it for as long
    // as the sampler runs. A click then brings up the hint and leaves the value alone.
    if (!sbColibr->isEnabled()) {
        showBusyHint(edit);
        return;
    }
    // Without a question function installed the click has no effect.
    if (!m_ask)
        return;
    ValueQuestion question;
    question.maximum = kVoltageMaximum;
    question.value = edit->number();
    edit->setNumber(m_ask(this, question).value);
}

// Puts the hint to the right of the edit, or to its left if it would pass the window's edge. In a
// window 900 wide with a hint of 300, an edit 90 wide at x 400 gets it at 496; at x 560 it would
// start at 656 and end beyond the edge, so it goes to 254.
void UserSettingsWindow::showBusyHint(const QWidget *edit)
{
    m_hint->adjustSize();
    const QRect area = rect();
    QPoint at = edit->mapTo(this, QPoint(edit->width() + kHintGap, 0));
    if (at.x() + m_hint->width() > area.right())
        at.setX(edit->mapTo(this, QPoint(0, 0)).x() - kHintGap - m_hint->width());
    // Centres the hint on the edit's height: a hint of 30 beside an edit of 24 moves up by 3.
    at.setY(at.y() + (edit->height() - m_hint->height()) / 2);
    m_hint->move(at);
    m_hint->show();
    // The hint overlaps sibling widgets, so it has to be lifted above them to be seen.
    m_hint->raise();
    // Starting a running timer begins its interval anew, so repeated clicks keep the hint up.
    m_hintTimer->start();
}

void UserSettingsWindow::startMeasurement(QPushButton *button)
{
    // Must come before the tag is stored: a later press would otherwise redirect the result of the
    // running measurement to the other end of the rack.
    if (m_sampler->isRunning())
        return;
    but_start_colibr_tag = tagOf<MeasureTag>(button);
    // Clears the reason left by an earlier run, which would otherwise be given for a new
    // interruption.
    m_measurementLostController = false;
    pbMin->setMaximum(RatioSampler::kSamples);
    m_sampler->start();
}

void UserSettingsWindow::measurementRunning(bool running)
{
    // Besides blocking a second measurement, this keeps a calibration from starting on ratios that
    // are about to change. The pump toggles and OK are not in the list and stay usable.
    for (QPushButton *button : {sbColibr, sbRestorySetings, ButtonSaveBack, ReikaSetMin, ReikaSetMax})
        button->setEnabled(!running);
}

// Stores the average under the end chosen in startMeasurement(). A run cut short sets that end
// back to zero even if an earlier run had succeeded, and leaves the other end as it was.
void UserSettingsWindow::measurementFinished(const RatioMeasurement &measurement)
{
    const bool maximum = but_start_colibr_tag == MeasureTag::Maximum;
    if (!measurement.complete()) {
        // An average of fewer samples is no measurement: the old one stays
        // unset, and the calibration refuses to run on it.
        (maximum ? m_kDivMax : m_kDivMin) = 0.0;
        const QString why = m_measurementLostController ? tr("Измерение прервано: прибор отключён.")
                                                        : tr("Измерение прервано: прибор не отвечает.");
        addReport({why, tr("Получено отсчётов: %1 из %2.").arg(measurement.samples).arg(RatioSampler::kSamples)});
        return;
    }
    if (maximum)
        m_kDivMax = measurement.average;
    else
        m_kDivMin = measurement.average;
    m_position = measurement.last.tValueLineVoltage;
    addReport(RackCalibrationText::measurement(maximum, measurement.average, m_position, QLocale()));
}

// Gathers the input from the rows, has it planned, and either explains the refusal or reports and
// posts the plan. A refusal for one selected pump holds back the others too, so no partial
// calibration is posted.
void UserSettingsWindow::calibrate()
{
    RackCalibrationInput input;
    // The row index becomes the pump index of the input, which expects the order VE, PE, ZEXEL.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        input.voltages[i] = {m_rows[i].minimum->number(), m_rows[i].maximum->number()};
        input.selected[i] = m_rows[i].toggle->isChecked();
    }
    input.kDivMin = m_kDivMin;
    input.kDivMax = m_kDivMax;
    const std::optional<std::vector<PumpCalibration>> plan = planRackCalibration(input);
    if (!plan) {
        showWindowModalMessage(this, QMessageBox::Warning, tr("Ошибка"),
                               tr("Ошибка ввода параметров") + QStringLiteral(":\n") + refusalText(input));
        return;
    }
    // The report is filled before the writes are posted, so its lines show the computed values and
    // are no confirmation from the controller.
    for (const PumpCalibration &pump : *plan)
        addReport(RackCalibrationText::calibration(pump, m_kDivMin, m_kDivMax, QLocale()));
    // The pumps' writes are one job, in the order VE, PE, ZEXEL.
    m_controller.post(this, [pumps = *plan] {
        // Coefficients go before the range for each pump. The closure owns a copy of the plan, as
        // the local one is gone once calibrate() returns.
        for (const PumpCalibration &pump : pumps) {
            WriteLinearisation(pump.pumpType, pump.rounded);
            WriteRackRange(pump.pumpType, {static_cast<std::uint16_t>(pump.voltages.lo),
                                           static_cast<std::uint16_t>(pump.voltages.hi)});
        }
    });
}

QString UserSettingsWindow::refusalText(const RackCalibrationInput &input) const
{
    using Reason = RackCalibrationRefusal::Reason;
    // The plan itself only says that it failed, so the check is repeated on the same input to get
    // the reason; it depends on nothing else and gives the same answer.
    const std::optional<RackCalibrationRefusal> refusal = rackCalibrationRefusal(input);
    if (!refusal)
        return {};
    // There is no default branch, so a compiler can warn when a new reason lacks a text; the
    // return after the switch covers a value outside the enumeration.
    switch (refusal->reason) {
    case Reason::VoltagesNotOrdered:
        return tr("%1: минимум рейки должен быть меньше максимума (мВ).").arg(pumpName(refusal->pumpType));
    case Reason::NotMeasured:
        return tr("измерьте отношение VAR/CONST в минимуме и в максимуме рейки.");
    case Reason::RatiosEqual:
        return tr("отношения VAR/CONST в минимуме и в максимуме совпадают: повторите измерения.");
    case Reason::CoefficientTooLarge:
        return tr("%1: отношения в минимуме и в максимуме слишком близки, коэффициенты не помещаются в прибор.")
            .arg(pumpName(refusal->pumpType));
    }
    return {};
}

void UserSettingsWindow::saveDefaults()
{
    // The toggles are read here, at the click, and only the resulting types travel with the job,
    // so later changes to the toggles do not affect it.
    std::vector<std::uint8_t> pumps;
    for (const PumpRow &row : m_rows) {
        if (row.toggle->isChecked())
            pumps.push_back(row.pumpType);
    }
    m_controller.post(this, [pumps] {
        for (std::uint8_t pump : pumps)
            StorePumpDefaults(pump);
    });
}

void UserSettingsWindow::restoreDefaults()
{
    // Takes no pump type: unlike saveDefaults(), it does not depend on which toggles are pressed.
    m_controller.post(this, [] { RestoreDefaults(); });
}

void UserSettingsWindow::addReport(const QStringList &lines)
{
    ListBoxReport->addItems(lines);
    // Keeps the newest lines in view once the report outgrows the list.
    ListBoxReport->scrollToBottom();
}

// OK, Escape and the close button all end up here, because QDialog routes accept() and reject()
// through done().
void UserSettingsWindow::done(int result)
{
    // Has to be asked before QDialog::done(), which hides the window. A call on a window that is
    // already hidden posts no second store.
    if (isVisible()) {
        ListBoxReport->clear();
        m_hint->hide();
        m_controller.post(this, [] { StoreSettings(); });
    }
    QDialog::done(result);
}

} // namespace vepe
