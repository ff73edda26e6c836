#include "console/console.h"

#include "console/input/input_dialog.h"
#include "console/main_window/main_window.h"
#include "console/protect_window.h"
#include "console/startup/splash_screen.h"
#include "update/firmware_update_window.h"

namespace vepe {

std::vector<Console::StartupStep> Console::startupSteps()
{
    const QString resources = tr("Загрузка внутренних ресурсов");
    return {
        {tr("Загрузка главного окна"), 1, &Console::createMain},
        {tr("Загрузка окна системных настроек"), 2, nullptr},
        {tr("Загрузка окна обновления ПО устройства"), 3, &Console::createFirmwareUpdate},
        {tr("Загрузка окна контрольных значений"), 4, nullptr},
        {tr("Загрузка окна сообщений защиты"), 5, &Console::createProtectionAlarm},
        {tr("Загрузка окна настроек программы"), 6, nullptr},
        {tr("Загрузка окна запуска двигателя"), 7, nullptr},
        {tr("Загрузка окна обновления ПО"), 8, nullptr},
        {tr("Загрузка окна о программе"), 9, nullptr},
        {tr("Загрузка окна сообщений"), 10, nullptr},
        {tr("Загрузка окна теста устройства"), 12, nullptr},
        {resources, 13, nullptr},
        {resources, 14, nullptr},
        {resources, 15, nullptr},
        {resources, 16, nullptr},
        {tr("Загрузка окна быстрого ввода"), 17, &Console::createValueInput},
    };
}

Console::Console(TSplashScrin *splash)
{
    for (const StartupStep &step : startupSteps()) {
        if (splash)
            splash->setInfo(step.info);
        if (step.create)
            (this->*step.create)();
        if (splash)
            splash->SetProgress(step.progress);
    }
    wire();
}

Console::~Console() = default;

void Console::createMain() { m_main = std::make_unique<TMain>(); }
void Console::createFirmwareUpdate() { m_firmwareUpdate = std::make_unique<TFormFrUpdate>(); }
void Console::createProtectionAlarm() { m_protectionAlarm = std::make_unique<TFormProtect>(); }
void Console::createValueInput() { m_valueInput = std::make_unique<TFInputWin>(); }

void Console::wire()
{
    TMain *main = m_main.get();
    main->useValueInput(m_valueInput.get());

    connect(main, &TMain::updateReportCleared, m_firmwareUpdate.get(), &TFormFrUpdate::clearReport);
    connect(main, &TMain::updateReportLine, m_firmwareUpdate.get(), &TFormFrUpdate::addReportLine);

    // The alarm watches the controller while it is connected.
    connect(main, &TMain::connectionShown, m_protectionAlarm.get(),
            [alarm = m_protectionAlarm.get()](ConnectionState state) {
                alarm->setWatching(state == ConnectionState::Connected);
            });
}

} // namespace vepe
