#pragma once

// The offer of a newer console version, "Обновление программы...": the
// running and the newest version, the button that hands over to the
// updater program, and "do not remind me of this version". The window owns
// the version check and the one-shot timer that presents its result.

#include "update/app_update/offer_timer.h"
#include "update/app_update/update_settings.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace vepe {

class AppVersionCheck;
class HeaderBar;

class AppUpdateOfferWindow : public QDialog, public UpdateOfferView
{
    Q_OBJECT
public:
    // Starts a program detached; false when it could not be started.
    using ProgramStarter = std::function<bool(const QString &program, const QStringList &arguments)>;

    // settings: the console's own when not given (tests give a file).
    explicit AppUpdateOfferWindow(std::uint32_t consoleVersion, AppUpdateSettings settings = AppUpdateSettings(),
                           QWidget *parent = nullptr);
    ~AppUpdateOfferWindow() override;

    AppVersionCheck &versionCheck() { return *m_check; }
    UpdateOfferTimer &PCUpdTimer() { return *m_timer; }

    // Starts the check with the operator's address, else the build's;
    // false (nothing fetched, the window keeps "-----") when there is none.
    bool startCheck();

    // The window the offer is centred on (the main window).
    void setOfferOwner(QWidget *owner) { m_owner = owner; }
    // Shows the window over owner, not modally (the menu item).
    void showOver(QWidget *owner);

    // How the updater is started; by default a detached process.
    void setProgramStarter(ProgramStarter starter) { m_starter = std::move(starter); }
    // The updater program: "vepe-updater" beside the console's.
    static QString updaterProgram();

    // UpdateOfferView
    bool skipChecked() const override;
    void setSkipChecked(bool checked) override;
    void setHint(const QString &text) override;
    void showOffer() override;

    void showVersionReport();
    void toggleSkipVersion();
    void startConsoleUpdate();

    HeaderBar *Hint = nullptr;
    QListWidget *ListBoxReport = nullptr;
    QPushButton *but_upd = nullptr;
    QCheckBox *VerNotVis = nullptr;

signals:
    // The updater runs: the console closes its main window and ends.
    void updaterStarted();

protected:
    void showEvent(QShowEvent *event) override;

private:
    const std::uint32_t m_consoleVersion;
    AppUpdateSettings m_settings;
    AppVersionCheck *m_check;
    UpdateOfferTimer *m_timer;
    QWidget *m_owner = nullptr;
    ProgramStarter m_starter;
};

} // namespace vepe
