/*
 * While the window is shown, a timer calls refreshValues, which reads one answer through
 * Controller::tick, adds it to the statistics, refills the list and emits the shown figures. The
 * show and hide events start and stop that timer, and holdUpdates pauses it in between. The
 * widgets are made in build(), so code that uses the list calls ensureBuilt first.
 */
#include "diagnostics/control_values/control_values_window.h"

#include "device/commands.h"
#include "device/controller.h"
#include "widgets/named.h"
#include "widgets/window_placement.h"

#include <QListWidget>
#include <QMenuBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace vepe {

namespace {

constexpr int kRefreshMs = 200;
// Divided by the refresh period in whole numbers this gives 1, and a window ends when its count
// exceeds that, so the shown figures change on every second answer.
constexpr int kStatisticsWindowMs = 300;
constexpr double kOpacity = 230.0 / 255.0;
constexpr int kFontPixels = 11;
constexpr int kLineCount = 21;
// The label column takes 30 of these, which leaves 18 for the value.
constexpr int kLineCharacters = 48;

} // namespace

ControlValuesWindow::ControlValuesWindow(Controller &controller, QWidget *parent)
    : BuiltOnFirstShow(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_controller(controller), m_statistics(kStatisticsWindowMs / kRefreshMs)
{
    setObjectName(QStringLiteral("FormControllValue"));
    setWindowTitle(tr("Контрольные значения"));
    setWindowOpacity(kOpacity);
    TimerUpdate = named(new QTimer(this), "TimerUpdate");
    TimerUpdate->setInterval(kRefreshMs);
    connect(TimerUpdate, &QTimer::timeout, this, &ControlValuesWindow::refreshValues);
}

void ControlValuesWindow::build()
{
    // Built on the first show: the values are read only while it is shown.
    auto *menu = new QMenuBar;
    QMenu *functions = menu->addMenu(tr("Функции"));
    QAction *sensorBase = functions->addAction(tr("База обмеров"));
    sensorBase->setObjectName(QStringLiteral("N1"));
    connect(sensorBase, &QAction::triggered, this, &ControlValuesWindow::sensorBaseRequested);

    TablReport = named(new QListWidget, "TablReport");
    TablReport->setAccessibleName(tr("Контрольные значения"));
    QFont font(QStringLiteral("Courier New"));
    // The values line up only because labels are padded with spaces, so a substitute for a missing
    // Courier New has to be fixed-width too.
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(kFontPixels);
    TablReport->setFont(font);
    TablReport->setStyleSheet(
        QStringLiteral("QListWidget { background: rgb(32, 32, 32); color: rgb(228, 228, 228); border: none; }"));
    TablReport->setFocusPolicy(Qt::NoFocus);
    TablReport->setSelectionMode(QAbstractItemView::NoSelection);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menu);
    layout->addWidget(TablReport);
    const QFontMetrics metrics(font);
    const int spacing = TablReport->spacing() * 2 + 2;
    // The size is fixed once from the font's metrics, so the font must be final by now; the added
    // pixels leave some room around the text.
    setFixedSize(metrics.horizontalAdvance(QLatin1Char('0')) * kLineCharacters + 16,
                 (metrics.height() + spacing) * kLineCount + menu->sizeHint().height() + 8);
}

void ControlValuesWindow::showOver(QWidget *owner)
{
    ensureBuilt();
    showOverOwner(*this, owner, !isVisible());
}

void ControlValuesWindow::holdUpdates(bool hold)
{
    if (hold) {
        // Remembers whether the timer ran, so that releasing a hold does not start it in a hidden
        // window. Holds do not nest: a second one in a row finds the timer stopped and records
        // false.
        m_heldWhileRunning = TimerUpdate->isActive();
        TimerUpdate->stop();
    } else if (m_heldWhileRunning) {
        m_heldWhileRunning = false;
        TimerUpdate->start();
    }
}

void ControlValuesWindow::refreshValues()
{
    ensureBuilt();
    // Only a real controller has these measurements; the demo one does not.
    if (!m_controller.device().controllerApplication())
        return;
    m_controller.tick(
        m_reading, this,
        [] {
            TControlValue values; // all zeros when the exchange fails
            // Whatever a failed read left in the values is discarded. The zeros are then added
            // like an answer, so they pull the window's minima down to 0 and widen its spreads.
            if (!ReadControlValues(values))
                values = TControlValue();
            return values;
        },
        [this](const TControlValue &values) {
            // Held meanwhile (a parameter transfer began): shown all the same,
            // it was read before the transfer.
            m_statistics.add(values);
            TablReport->clear();
            // The lines and the signal both read the statistics, which is why the answer was added
            // to them first.
            TablReport->addItems(ControlValueReport::lines(values, m_statistics));
            emit shownValues(m_statistics.shownVar(), m_statistics.shownConst(), m_statistics.shownRatio());
        });
}

void ControlValuesWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimized window.
    // They leave the timer alone, so they cannot end a hold.
    if (!event->spontaneous())
        TimerUpdate->start();
}

void ControlValuesWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous()) {
        TimerUpdate->stop();
        // Forgets the hold, or its later release would start the timer while the window is hidden.
        m_heldWhileRunning = false;
    }
}

} // namespace vepe
