// The automatic rack movement: its panel, its time and its switch.

#include "charts/live_chart/live_chart_frame.h"

#include "charts/auto_movement.h"
#include "device/commands.h"
#include "device/controller.h"
#include "widgets/control_tag.h"
#include "widgets/on_off_slider.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <optional>

namespace vepe {

void LiveChart::toggleAutoPanel()
{
    if (tagOf<PanelTag>(btAuto) != PanelTag::Collapsed) {
        collapseAutoPanel();
        return;
    }
    setAutoPanelHeight(panelAuto_Height);
    setTag(btAuto, PanelTag::Open);
    // A block that cannot be read keeps the last one.
    if (!m_connected)
        return;
    // The switch waits for the controller's positions: switched on before
    // they came, it would judge the movement by the last ones it knew.
    slider_Auto->setEnabled(false);
    m_controller.request(
        this,
        [] {
            TAutoBlock block;
            return ReadAutoBlock(block) ? std::optional<TAutoBlock>(block) : std::nullopt;
        },
        [this](std::optional<TAutoBlock> block) {
            if (block)
                m_autoBlock = *block;
            slider_Auto->setEnabled(btAuto->isEnabled());
        });
}

void LiveChart::editMovementTime()
{
    if (!askMovementTime)
        return;
    const int seconds = askMovementTime(edTimeAuto->text().toInt());
    edTimeAuto->setText(QString::number(seconds));
}

void LiveChart::switchMovement(bool on)
{
    if (!on) {
        emit movementSwitched(false);
        switchMovementOff();
        return;
    }
    const auto period = movementStepPeriod(edTimeAuto->text().toInt(), m_autoBlock);
    if (!period) {
        refuseMovement();
        return;
    }
    emit movementSwitched(true);
    switchMovementOn(*period);
}

void LiveChart::switchMovementOn(std::uint16_t stepPeriod)
{
    m_autoBlock.W2 = stepPeriod;
    m_controller.request(
        this,
        [block = m_autoBlock] {
            WriteAutoBlock(block);
            SetControlManual();
            return StartStopAuto(true);
        },
        [this](bool started) {
            if (!started)
                return;
            BPusk->setEnabled(false);
            BPusk->setChecked(false);
            startRecording();
        });
}

void LiveChart::switchMovementOff()
{
    BPusk->setEnabled(true);
    m_controller.post(this, [] { SetControlAutomatic(); });
    stopRecording();
    m_controller.post(this, [] { StartStopAuto(false); });
}

void LiveChart::refuseMovement()
{
    // Nothing has been sent; the switch goes back without running its
    // switch-off branch.
    {
        const QSignalBlocker blocker(slider_Auto);
        slider_Auto->setOn(false);
    }
    // Modal to the window that holds the chart only: the protection alarm
    // stays usable.
    QMessageBox warning(QMessageBox::Warning, tr("Авто-перемещение рейки"),
                        tr("Авто-перемещение не включено: начальное и конечное положения рейки в "
                           "контроллере совпадают (%1 мВ).")
                            .arg(m_autoBlock.W0),
                        QMessageBox::Ok, this);
    warning.setWindowModality(Qt::WindowModal);
    warning.exec();
}

} // namespace vepe
