// The automatic rack movement: its panel, its time and its switch.

#include "live_chart_frame.h"

#include "auto_movement.h"
#include "commands.h"
#include "device_state.h"
#include "on_off_slider.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace vepe {

void TFGraf::btAutoClick()
{
    // Tag 1 marks the panel as closed here and opening sets 0; an unset property also reads as 0
    // and takes the collapsing branch.
    if (btAuto->property("tag").toInt() != 1) {
        collapseAutoPanel();
        return;
    }
    setAutoPanelHeight(panelAuto_Height);
    btAuto->setProperty("tag", 0);
    const TDeviceState &app = deviceContext().AppDevice;
    if (app.Present || app.Simulated)
        ReadAutoBlock(m_autoBlock);
}

void TFGraf::edTimeAutoClick()
{
    if (!askMovementTime)
        return;
    const int seconds = askMovementTime(edTimeAuto->text().toInt());
    edTimeAuto->setText(QString::number(seconds));
}

void TFGraf::slider_AutoSliderChange(bool on)
{
    // The period is tested before anything is announced or sent, so a refused movement emits no
    // signal; switching off skips the test.
    if (on && !movementStepPeriod(edTimeAuto->text().toInt(), m_autoBlock)) {
        refuseMovement();
        return;
    }
    emit movementSwitched(on);
    if (on)
        switchMovementOn();
    else
        switchMovementOff();
}

void TFGraf::switchMovementOn()
{
    // Dereferenced without a test: slider_AutoSliderChange has already found a period for the same
    // time and block.
    m_autoBlock.W2 = *movementStepPeriod(edTimeAuto->text().toInt(), m_autoBlock);
    WriteAutoBlock(m_autoBlock);
    SetControlManual();
    // Recording starts and BPusk is locked only once the start is reported as successful.
    if (StartStopAuto(true)) {
        BPusk->setEnabled(false);
        BPusk->setChecked(false);
        StartTimer();
    }
}

void TFGraf::switchMovementOff()
{
    // Undoes the lock that switchMovementOn put on the button.
    BPusk->setEnabled(true);
    SetControlAutomatic();
    StopTimer();
    StartStopAuto(false);
}

void TFGraf::refuseMovement()
{
    // Nothing has been sent; the switch goes back without running its
    // switch-off branch.
    {
        // The blocker's scope ends before the message box, so slider signals work again while it
        // is shown.
        const QSignalBlocker blocker(slider_Auto);
        slider_Auto->setOn(false);
    }
    QMessageBox::warning(this, tr("Авто-перемещение рейки"),
                         tr("Авто-перемещение не включено: начальное и конечное положения рейки в "
                            "контроллере совпадают (%1 мВ).")
                             .arg(m_autoBlock.W0));
}

} // namespace vepe
