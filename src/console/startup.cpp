/*
 * Turns the argument list into start-up options and supplies the ordered steps that
 * createWindows() runs behind the splash. A step with a function stores its new window in the
 * shared consoleWindows() record, so that entry is filled only once the step has run. A step
 * without one just moves the splash on.
 */
#include "startup.h"

#include "console_windows.h"
#include "firmware_update_window.h"
#include "input_dialog.h"
#include "main_window.h"
#include "protect_window.h"
#include "splash_screen.h"
#include "hid/virtual_link_selection.h"

#include <QCoreApplication>

namespace vepe {

namespace {

// Free functions have no QObject::tr(), so this one fixes the translation context to "Startup".
QString tr(const char *text)
{
    return QCoreApplication::translate("Startup", text);
}

} // namespace

bool engineeringFlagFromArguments(const QStringList &arguments)
{
    return arguments.contains(QStringLiteral("-qjx"), Qt::CaseSensitive);
}

std::vector<StartupStep> startupSteps()
{
    // The lambdas refer to the record itself, not to this local name, so they may run after the
    // function has returned.
    ConsoleWindows &w = consoleWindows();
    const QString resources = tr("Загрузка внутренних ресурсов");
    return {
        {tr("Загрузка главного окна"), 1, [&w] { w.Main = new TMain; }},
        {tr("Загрузка окна системных настроек"), 2, {}},
        {tr("Загрузка окна обновления ПО устройства"), 3, [&w] { w.FormFrUpdate = new TFormFrUpdate; }},
        {tr("Загрузка окна контрольных значений"), 4, {}},
        {tr("Загрузка окна сообщений защиты"), 5, [&w] { w.FormProtect = new TFormProtect; }},
        {tr("Загрузка окна настроек программы"), 6, {}},
        {tr("Загрузка окна запуска двигателя"), 7, {}},
        {tr("Загрузка окна обновления ПО"), 8, {}},
        {tr("Загрузка окна о программе"), 9, {}},
        {tr("Загрузка окна сообщений"), 10, {}},
        {tr("Загрузка окна теста устройства"), 12, {}},
        {resources, 13, {}},
        {resources, 14, {}},
        {resources, 15, {}},
        {resources, 16, {}},
        {tr("Загрузка окна быстрого ввода"), 17, [&w] { w.FInputWin = new TFInputWin; }},
    };
}

void createWindows(TSplashScrin &splash, const std::vector<StartupStep> &steps)
{
    for (const StartupStep &step : steps) {
        // The text goes up before the window is created, so it names the work in progress; the bar
        // moves only once that work is done.
        splash.setInfo(step.info);
        if (step.create)
            step.create();
        splash.SetProgress(step.progress);
    }
}

ConsoleOptions consoleOptions(const QStringList &arguments)
{
    ConsoleOptions options;
    options.demo = arguments.contains(QStringLiteral("--demo"));
    // The first occurrence of the option counts, and its value is the argument after it. An absent
    // option, or one that ends the list, gives an empty string.
    const auto valueOf = [&](const QString &option) {
        const qsizetype i = arguments.indexOf(option);
        return i >= 0 && i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
    };
    options.virtualLink = valueOf(QStringLiteral("--virtual-link"));
    // The environment is consulted only when the command line gave no value.
    if (options.virtualLink.isEmpty())
        options.virtualLink = virtualLinkSocketFromEnvironment().value_or(QString());
    options.screenshotFolder = valueOf(QStringLiteral("--screenshots"));
    return options;
}

} // namespace vepe
