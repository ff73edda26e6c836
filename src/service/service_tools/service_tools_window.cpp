#include "service/service_tools/service_tools_window.h"

#include "device/commands.h"
#include "device/controller.h"
#include "charts/internal_values/internal_values_chart.h"
#include "service/calibration/resistive_page.h"
#include "service/calibration/sine_page.h"
#include "service/calibration/temperature_page.h"
#include "service/service_tools/pid_page.h"
#include "service/service_tools/protection_page.h"
#include "service/service_tools/system_page.h"
#include "service/service_tools/unlock_sequence.h"
#include "widgets/key_letter.h"
#include "widgets/named.h"
#include "widgets/window_modal_message.h"
#include "widgets/window_placement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vepe {

namespace {

constexpr int kClientWidth = 824;
constexpr int kClientHeight = 428;
constexpr int kChangeWatchMs = 400;
constexpr std::uint16_t kHomeSetpoint = 1700;
constexpr std::uint16_t kEndSetpoint = 700;
constexpr int kPageKeyStep = 10;
constexpr int kPageButtonColumns = 3;

} // namespace

ServiceToolsWindow::ServiceToolsWindow(Controller &controller, QWidget *parent)
    : BuiltOnFirstShow(parent, Qt::Window), m_controller(controller)
{
    setObjectName(QStringLiteral("FormServisTools"));
    setWindowTitle(tr("Внутренние настройки"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // The window sees every key before the control that has the focus.
    installEventFilter(this);
}

ServiceToolsWindow::~ServiceToolsWindow() = default;

void ServiceToolsWindow::build()
{
    // The six pages are most of what the console builds at start, and most
    // sessions never open this window: they are built on its first show.
    auto *menu = new QMenuBar;
    QMenu *tools = menu->addMenu(tr("Инструменты"));
    QAction *deviceTest = tools->addAction(tr("Тест устройства..."));
    deviceTest->setObjectName(QStringLiteral("DeviceTest"));
    deviceTest->setShortcut(Qt::Key_F5);
    connect(deviceTest, &QAction::triggered, this, [this] {
        // The controller goes into its input test mode; the test window
        // takes it out again when it closes.
        m_controller.post(this, [] { WriteButtonTestMode(true); });
        emit deviceTestRequested();
    });

    PageControlSetings = named(new QTabWidget, "PageControlSetings");
    PageControlSetings->setDocumentMode(true);
    PageControlSetings->tabBar()->setExpanding(false);
    m_sinePage = new vepe::SinePage(m_controller);
    m_pidPage = new PidPage(m_controller);
    m_temperaturePage = new vepe::TemperaturePage(m_controller);
    m_systemPage = new SystemPage(m_controller);
    m_protectionPage = new ProtectionPage(m_controller);
    m_resistivePage = new vepe::ResistivePage(m_controller);
    PageControlSetings->addTab(m_sinePage, tr("Настройка синуса"));
    PageControlSetings->addTab(m_pidPage, tr("Настройка ПИД регулятора"));
    PageControlSetings->addTab(m_temperaturePage, tr("Калибровка термодатчика"));
    PageControlSetings->addTab(m_systemPage, tr("Параметры системы"));
    PageControlSetings->addTab(m_protectionPage, tr("Уровни защит"));
    PageControlSetings->addTab(m_resistivePage, tr("Калибровка резистивного ТНВД"));
    connect(PageControlSetings, &QTabWidget::currentChanged, this, &ServiceToolsWindow::pageChanged);
    m_pageButtons = buildPageButtons();
    connect(m_systemPage, &SystemPage::transferRunning, this, &ServiceToolsWindow::parameterTransferRunning);
    connect(m_sinePage, &vepe::SinePage::pollPauseRequested, this, &ServiceToolsWindow::pollPauseRequested);

    ButtonSaveSetings = named(new QPushButton(tr("OK")), "ButtonSaveSetings");
    ButtonResetSetings = named(new QPushButton(tr("Отмена")), "ButtonResetSetings");
    for (QPushButton *b : {ButtonSaveSetings, ButtonResetSetings})
        b->setMinimumWidth(100);
    connect(ButtonSaveSetings, &QPushButton::clicked, this, [this] {
        m_controller.post(this, [] { StoreSettings(); });
        close();
    });
    connect(ButtonResetSetings, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonSaveSetings);
    buttons->addWidget(ButtonResetSetings);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(m_pageButtons);
    layout->addWidget(PageControlSetings, 1);
    layout->addLayout(buttons);
    setFixedSize(kClientWidth, kClientHeight + menu->sizeHint().height());

    TimerControlChenge = named(new QTimer(this), "TimerControlChenge");
    TimerControlChenge->setInterval(kChangeWatchMs);
    connect(TimerControlChenge, &QTimer::timeout, this, &ServiceToolsWindow::watchChanges);

    connect(m_pidPage, &PidPage::chartRequested, this, [this] {
        if (m_chart) {
            m_chart->show();
            m_chart->raise();
        }
    });

    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    useValueAsker(m_ask);
    m_pidPage->useChart(m_chart);
    setSettingsUnlocked(m_settingsUnlocked);
}

QWidget *ServiceToolsWindow::buildPageButtons()
{
    // The six captions do not fit one row of tabs: the pages are chosen
    // with buttons in two rows, and the tab bar itself stays hidden.
    PageControlSetings->tabBar()->hide();
    auto *panel = new QWidget;
    // The bold caption of the chosen page needs the room of the theme's
    // side padding ("Калибровка резистивного ТНВД" was clipped).
    panel->setStyleSheet(QStringLiteral("QPushButton { padding-left: 4px; padding-right: 4px; }"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    // No QButtonGroup: Qt lets only one button of a group take the focus
    // with Tab (the others by arrow keys), and every page button is to be
    // reached with Tab. The buttons are kept exclusive here instead.
    QList<QPushButton *> buttons;
    for (int i = 0; i < PageControlSetings->count(); ++i) {
        auto *button = new QPushButton(PageControlSetings->tabText(i));
        button->setObjectName(QStringLiteral("PageButton%1").arg(i));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::TabFocus);
        grid->addWidget(button, i / kPageButtonColumns, i % kPageButtonColumns);
        buttons << button;
    }
    const auto markPage = [buttons](int index) {
        for (qsizetype i = 0; i < buttons.size(); ++i)
            buttons[i]->setChecked(i == index);
    };
    markPage(PageControlSetings->currentIndex());
    // Toggled, not clicked: a click, the space bar and the accessible
    // toggle action all switch the page; unchecking the shown page's
    // button leaves it shown and checked.
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        connect(buttons[i], &QPushButton::toggled, this, [this, markPage, i](bool checked) {
            if (checked)
                PageControlSetings->setCurrentIndex(static_cast<int>(i));
            markPage(PageControlSetings->currentIndex());
        });
    }
    connect(PageControlSetings, &QTabWidget::currentChanged, panel, markPage);
    return panel;
}

void ServiceToolsWindow::useValueAsker(const ValueAsker &asker)
{
    m_ask = asker;
    if (!built())
        return;
    m_sinePage->useValueAsker(asker);
    m_pidPage->useValueAsker(asker);
    m_temperaturePage->useValueAsker(asker);
    m_protectionPage->useValueAsker(asker);
    m_systemPage->useValueAsker(asker);
    m_resistivePage->useValueAsker(asker);
}

void ServiceToolsWindow::useChart(InternalValuesChart *chart)
{
    m_chart = chart;
    if (built())
        m_pidPage->useChart(chart);
}

void ServiceToolsWindow::showOver(QWidget *owner)
{
    // Centred by its built size.
    ensureBuilt();
    showOverOwner(*this, owner, !isVisible());
}

void ServiceToolsWindow::StartReadParam()
{
    const auto takeRegulator = [this](const PidPage::Reading &reading) {
        if (reading.p)
            m_referenceP = *reading.p;
        if (reading.d)
            m_referenceD = *reading.d;
        if (reading.i)
            m_referenceI = *reading.i;
    };
    const auto takeDac = [this](std::optional<std::uint16_t> dac) {
        if (dac)
            m_referenceDac = *dac;
    };
    // Three requests in this order; each page shows its values as they come.
    if (built()) {
        m_pidPage->readParameters(takeRegulator);
        m_temperaturePage->readDac(takeDac);
        m_sinePage->readParameters();
        return;
    }
    // Not shown yet: the same reads, and only the reference values are
    // kept (the first show reads again into the pages).
    m_controller.request(this, PidPage::readFromController, takeRegulator);
    m_controller.request(this, vepe::TemperaturePage::readDacFromController, takeDac);
    m_controller.request(this, vepe::SinePage::readFromController, [](const vepe::SinePage::Reading &) {});
}

void ServiceToolsWindow::setSettingsUnlocked(bool unlocked)
{
    m_settingsUnlocked = unlocked;
    if (!built())
        return;
    PageControlSetings->setEnabled(unlocked);
    m_pageButtons->setEnabled(unlocked);
    for (int i = 0; i < PageControlSetings->count(); ++i)
        PageControlSetings->widget(i)->setEnabled(unlocked);
}

void ServiceToolsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    StartReadParam();
    TimerControlChenge->start();
    m_systemPage->showSerialNumber(m_controller.device().serialNumber);
    // Selecting the first page here is not the operator's page change: the
    // page timers keep the state they had when the window was last closed.
    m_selectingPage = true;
    PageControlSetings->setCurrentIndex(SinePage);
    m_selectingPage = false;
}

void ServiceToolsWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || !built())
        return; // minimised: the window is still open
    TimerControlChenge->stop();
    m_temperaturePage->updateTimer()->stop();
    // A search nobody watches would go on stepping the DAC.
    m_temperaturePage->stopSearch(TemperatureSearch::State::WindowClosed);
}

void ServiceToolsWindow::pageChanged(int index)
{
    if (m_selectingPage)
        return;
    if (index == RegulatorPage)
        m_pidPage->feedTimer()->start();
    else
        m_pidPage->feedTimer()->stop();
    if (index == TemperaturePage)
        m_temperaturePage->updateTimer()->start();
    else
        m_temperaturePage->updateTimer()->stop();
    if (index == ProtectionLevelsPage)
        m_protectionPage->readLevels();
    if (index == ResistivePage)
        m_resistivePage->readRange();
}

void ServiceToolsWindow::watchChanges()
{
    const bool changed = m_pidPage->shown(RegulatorParam::P) != m_referenceP
                         || m_pidPage->shown(RegulatorParam::D) != m_referenceD
                         || m_pidPage->shown(RegulatorParam::I) != m_referenceI
                         || m_temperaturePage->shownDac() != m_referenceDac;
    ButtonSaveSetings->setEnabled(changed);
}

bool ServiceToolsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        return keyDown(static_cast<QKeyEvent &>(*event));
    if (event->type() == QEvent::KeyRelease)
        return keyUp(static_cast<QKeyEvent &>(*event));
    return QWidget::eventFilter(watched, event);
}

bool ServiceToolsWindow::keyDown(const QKeyEvent &event)
{
    bool consumed = false;
    if ((event.key() == Qt::Key_Home || event.key() == Qt::Key_End) && m_controller.device().connected()) {
        // The setpoint moves only when the controller answers its read.
        const std::uint16_t target = event.key() == Qt::Key_Home ? kHomeSetpoint : kEndSetpoint;
        m_controller.request(
            this,
            [] {
                std::uint16_t current = 0;
                return ReadPodSetpoint(current);
            },
            [this, target](bool answered) {
                if (answered)
                    setPodSetpoint(target);
            });
        consumed = true;
    }
    const QChar letter = keyLetter(event);
    switch (UnlockSequence::press(*m_typed, letter)) {
    case UnlockSequence::Result::Unlocked:
        emit settingsUnlockRequested(true);
        showWindowModalMessage(this, QMessageBox::Information, tr("Информация"),
                               tr("Разблокированы поля настройки прибора."));
        break;
    case UnlockSequence::Result::Locked: emit settingsUnlockRequested(false); break;
    case UnlockSequence::Result::Cleared:
    case UnlockSequence::Result::Unchanged: break;
    }
    // A letter is the sequence's alone: no control of this window types, and
    // a letter a control ignored must not come back through its parent.
    return consumed || (letter >= u'A' && letter <= u'Z');
}

bool ServiceToolsWindow::keyUp(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_PageUp: stepPodSetpoint(true); return true;
    case Qt::Key_PageDown: stepPodSetpoint(false); return true;
    case Qt::Key_F11:
        if (!event.isAutoRepeat())
            m_systemPage->openSettings();
        return true;
    case Qt::Key_F9:
        if (!event.isAutoRepeat())
            m_systemPage->transfer();
        return true;
    default: return false;
    }
}

void ServiceToolsWindow::setPodSetpoint(std::uint16_t value)
{
    emit podSetpointChanged(value);
    m_controller.post(this, [value] { WritePodSetpoint(value, 0); });
}

void ServiceToolsWindow::stepPodSetpoint(bool up)
{
    // One after the other: each step reads what the one before sent.
    m_steps.push_back(up);
    if (!m_stepping)
        stepNext();
}

void ServiceToolsWindow::stepNext()
{
    m_stepping = !m_steps.empty();
    if (!m_stepping)
        return;
    const bool up = m_steps.front();
    m_steps.pop_front();
    // Read, shown (the main window moves its wheel), then sent.
    m_controller.request(
        this,
        [] {
            std::uint16_t value = 0;
            return ReadPodSetpoint(value) ? std::optional<std::uint16_t>(value) : std::nullopt;
        },
        [this, up](std::optional<std::uint16_t> value) {
            if (value) {
                const std::uint16_t stepped =
                    steppedSetpoint(*value, kPageKeyStep, up ? StepDirection::Up : StepDirection::Down);
                emit podSetpointChanged(stepped);
                m_controller.post(this, [stepped] { WritePodSetpoint(stepped, 0); });
            }
            stepNext();
        });
}

} // namespace vepe
