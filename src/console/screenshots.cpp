#include "screenshots.h"

#include "console_windows.h"
#include "device_state.h"
#include "firmware_update_window.h"
#include "input_dialog.h"
#include "jog_wheel.h"
#include "live_chart_frame.h"
#include "on_off_slider.h"
#include "main_window.h"
#include "protect_window.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <cstdio>

namespace vepe {

namespace {

// Long enough for several poll cycles and for the demo rack to move.
constexpr int kSettleMs = 1500;
// Most of one automatic movement of the demo rack, recorded by the chart.
constexpr int kMovementMs = 8000;

bool save(QWidget *window, const QDir &folder, const QString &name)
{
    if (!window)
        return false;
    window->ensurePolished();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const bool ok = window->grab().save(path);
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
    return ok;
}

// The chart with the control panel out of the way, recording the demo
// rack's automatic movement, with the setpoint line following it.
void scheduleLiveChart(const QDir &dir, bool ok)
{
    TMain *main = consoleWindows().Main;
    if (!main || !deviceContext().AppDevice.Simulated) {
        QApplication::exit(ok ? 0 : 1);
        return;
    }
    main->butContr1->click();
    main->FGraf1->btAuto->click();
    main->FGraf1->slider_Auto->setOn(true);
    QTimer::singleShot(kMovementMs, qApp, [dir, ok, main] {
        const bool saved = save(main, dir, QStringLiteral("live-chart"));
        main->FGraf1->slider_Auto->setOn(false);
        QApplication::exit(ok && saved ? 0 : 1);
    });
}

} // namespace

void scheduleScreenshots(const QString &folder)
{
    // Show the window as an operator uses it: both panels open and, on the
    // demo controller only (never a real rack), the delivery rack on its way
    // to 2000 mV.
    QTimer::singleShot(0, qApp, [] {
        if (TMain *main = consoleWindows().Main) {
            main->butContr1->click();
            main->butContr2->click();
            if (deviceContext().AppDevice.Simulated)
                main->JvTrackerPod->setValue(2000);
        }
    });
    QTimer::singleShot(kSettleMs, qApp, [folder] {
        QDir dir(folder);
        if (!dir.mkpath(QStringLiteral("."))) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
            QApplication::exit(1);
            return;
        }
        const ConsoleWindows &w = consoleWindows();
        bool ok = save(w.Main, dir, QStringLiteral("main-window"));
        if (w.FormFrUpdate) {
            w.FormFrUpdate->show();
            ok = save(w.FormFrUpdate, dir, QStringLiteral("firmware-update")) && ok;
            w.FormFrUpdate->hide();
        }
        if (w.FInputWin) {
            // As the delivery "ИЗМЕНИТЬ" button opens it, with its presets.
            w.FInputWin->UstavkaRange = 5000;
            w.FInputWin->EditorValue = 1250;
            w.FInputWin->UstPanelVisible = true;
            w.FInputWin->DecimalVisible = false;
            w.FInputWin->SetingsTitl = QStringLiteral("itemp");
            w.FInputWin->show();
            ok = save(w.FInputWin, dir, QStringLiteral("value-input")) && ok;
            w.FInputWin->hide();
        }
        if (w.FormProtect) {
            // Shown as a trip shows it; hidden again without acknowledging.
            w.FormProtect->LabelMessage->setText(TFormProtect::protectionMessage(1));
            w.FormProtect->show();
            ok = save(w.FormProtect, dir, QStringLiteral("overcurrent-alarm")) && ok;
            w.FormProtect->hide();
        }
        scheduleLiveChart(dir, ok);
    });
}

} // namespace vepe
