#include "screenshots.h"

#include "charts/internal_values/internal_values_chart.h"
#include "console/console.h"
#include "console/input/input_dialog.h"
#include "console/main_window/main_window.h"
#include "console/protect_window.h"
#include "device/device_state.h"
#include "service/service_tools/service_tools_window.h"
#include "update/firmware_update_window.h"
#include "widgets/jog_wheel.h"
#include "widgets/on_off_slider.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace vepe {

namespace {

// Long enough for several poll cycles and for the demo rack to move.
constexpr int kSettleMs = 1500;
// Most of one automatic movement of the demo rack, recorded by the chart.
constexpr int kMovementMs = 8000;

// The tool drives the windows as an operator does, by their controls' names.
template <typename T>
T *control(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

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
void scheduleLiveChart(TMain *main, const QDir &dir, bool ok)
{
    if (!deviceContext().AppDevice.Simulated) {
        QApplication::exit(ok ? 0 : 1);
        return;
    }
    control<QToolButton>(main, "butContr1")->click();
    control<QPushButton>(main, "btAuto")->click();
    control<OnOffSlider>(main, "slider_Auto")->setOn(true);
    QTimer::singleShot(kMovementMs, qApp, [dir, ok, main] {
        const bool saved = save(main, dir, QStringLiteral("live-chart"));
        control<OnOffSlider>(main, "slider_Auto")->setOn(false);
        QApplication::exit(ok && saved ? 0 : 1);
    });
}

// Every page of the service tools (opened as the engineering start flag
// opens them), and the internal values chart after a few seconds of its
// regulator feed.
void scheduleServiceTools(Console &console, const QDir &dir, const std::function<void(bool)> &then)
{
    TFormServisTools &tools = console.serviceTools();
    tools.setSettingsUnlocked(true);
    tools.showOver(&console.main());
    auto *pages = control<QTabWidget>(&tools, "PageControlSetings");
    bool ok = true;
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        if (page == TFormServisTools::SystemParametersPage)
            control<QPushButton>(&tools, "ToolButtonPid")->click();
        ok = save(&tools, dir, QStringLiteral("service-tools-%1").arg(page)) && ok;
    }
    pages->setCurrentIndex(TFormServisTools::RegulatorPage);
    TFIGraf &chart = console.internalValuesChart();
    chart.ZoomLeft->setValue(20000);
    chart.setSeriesShown(RegulatorSeries::P, true);
    chart.show();
    QTimer::singleShot(kMovementMs, qApp, [&tools, &chart, dir, ok, then] {
        const bool saved = save(&chart, dir, QStringLiteral("internal-values"));
        chart.hide();
        tools.hide();
        then(ok && saved);
    });
}

} // namespace

void scheduleScreenshots(Console &console, const QString &folder)
{
    // Show the window as an operator uses it: both panels open and, on the
    // demo controller only (never a real rack), the delivery rack on its way
    // to 2000 mV.
    TMain *main = &console.main();
    QTimer::singleShot(0, qApp, [main] {
        control<QToolButton>(main, "butContr1")->click();
        control<QToolButton>(main, "butContr2")->click();
        if (deviceContext().AppDevice.Simulated)
            control<JogWheel>(main, "JvTrackerPod")->setValue(2000);
    });
    QTimer::singleShot(kSettleMs, qApp, [&console, main, folder] {
        QDir dir(folder);
        if (!dir.mkpath(QStringLiteral("."))) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
            QApplication::exit(1);
            return;
        }
        bool ok = save(main, dir, QStringLiteral("main-window"));
        TFormFrUpdate &update = console.firmwareUpdate();
        update.show();
        ok = save(&update, dir, QStringLiteral("firmware-update")) && ok;
        update.hide();

        // As the delivery "ИЗМЕНИТЬ" button opens it, with its presets.
        TFInputWin &input = console.valueInput();
        input.UstavkaRange = 5000;
        input.EditorValue = 1250;
        input.UstPanelVisible = true;
        input.DecimalVisible = false;
        input.SetingsTitl = QStringLiteral("itemp");
        input.show();
        ok = save(&input, dir, QStringLiteral("value-input")) && ok;
        input.hide();

        // Shown as a trip shows it; hidden again without acknowledging.
        TFormProtect &alarm = console.protectionAlarm();
        alarm.LabelMessage->setText(TFormProtect::protectionMessage(1));
        alarm.show();
        ok = save(&alarm, dir, QStringLiteral("overcurrent-alarm")) && ok;
        alarm.hide();

        scheduleServiceTools(console, dir, [main, dir, ok](bool toolsOk) { scheduleLiveChart(main, dir, ok && toolsOk); });
    });
}

} // namespace vepe
