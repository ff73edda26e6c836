#pragma once

// The service tools window "Внутренние настройки": the engineer's view of
// the controller's internal parameters on six pages. The pages with the
// controller's settings stay locked until a connection in engineering mode
// or the window's own typed sequence opens them.

#include "service/value_asker.h"
#include "widgets/built_on_first_show.h"

#include <QWidget>

#include <cstdint>
#include <deque>

class QPushButton;
class QTabWidget;
class QTimer;

namespace vepe {

class Controller;
class PidPage;
class ProtectionPage;
class ResistivePage;
class SinePage;
class SystemPage;
class TemperaturePage;
class InternalValuesChart;

class ServiceToolsWindow : public BuiltOnFirstShow<QWidget>
{
    Q_OBJECT
public:
    enum Page { SinePage, RegulatorPage, TemperaturePage, SystemParametersPage, ProtectionLevelsPage, ResistivePage };

    explicit ServiceToolsWindow(Controller &controller, QWidget *parent = nullptr);
    ~ServiceToolsWindow() override;

    // What the console gives the window: the value input window, the
    // internal values chart the regulator feed draws into, and the text in
    // which the console collects typed key sequences (shared with the main
    // window's own sequences).
    void useValueAsker(const ValueAsker &asker);
    void useChart(InternalValuesChart *chart);
    void useTypedSequence(QString *typed) { m_typed = typed; }

    // Shows the window centred over owner.
    void showOver(QWidget *owner);

    // Reads the live parameters into the edits and takes the reference
    // values of the change watch. After every connection, shown or not.
    void StartReadParam();

    // Opens or locks the pages with the controller's settings.
    void setSettingsUnlocked(bool unlocked);

signals:
    // The typed sequence asks the console to open (or lock) the settings.
    void settingsUnlockRequested(bool unlocked);
    // The window's keys changed the delivery setpoint.
    void podSetpointChanged(std::uint16_t value);
    // The parameter transfer runs; other windows pause their reads meanwhile.
    void parameterTransferRunning(bool running);
    // "Прошить таблицу" of the sine page asks for the main window's poll to
    // pause (true) and to resume (false).
    void pollPauseRequested(bool paused);
    // "Тест устройства..." switched the controller's input test mode on:
    // the button test window is to be shown, modal to this window.
    void deviceTestRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build() override;
    QWidget *buildPageButtons();
    void pageChanged(int index);
    void watchChanges();
    bool keyDown(const QKeyEvent &event);
    bool keyUp(const QKeyEvent &event);
    void setPodSetpoint(std::uint16_t value);
    void stepPodSetpoint(bool up);
    void stepNext();

    Controller &m_controller;
    QTabWidget *PageControlSetings = nullptr;
    QWidget *m_pageButtons = nullptr;
    // The page classes; the enumerators of Page hide their names here.
    vepe::SinePage *m_sinePage = nullptr;
    PidPage *m_pidPage = nullptr;
    vepe::TemperaturePage *m_temperaturePage = nullptr;
    SystemPage *m_systemPage = nullptr;
    ProtectionPage *m_protectionPage = nullptr;
    vepe::ResistivePage *m_resistivePage = nullptr;
    QPushButton *ButtonSaveSetings = nullptr;
    QPushButton *ButtonResetSetings = nullptr;
    QTimer *TimerControlChenge = nullptr;
    InternalValuesChart *m_chart = nullptr;
    ValueAsker m_ask;
    bool m_settingsUnlocked = false;

    // The values the change watch compares the edits against.
    int m_referenceP = 0, m_referenceD = 0, m_referenceI = 0, m_referenceDac = 0;
    // Set while the window itself selects a page (on show).
    bool m_selectingPage = false;
    // The page keys pressed and not yet carried out (up or down).
    std::deque<bool> m_steps;
    bool m_stepping = false;
    QString m_ownTyped;
    QString *m_typed = &m_ownTyped;
};

} // namespace vepe
