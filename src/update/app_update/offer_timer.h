#pragma once

// The one-shot timer that presents the result of the version check: one
// run a second after each enabling (after every connection to the
// controller's application firmware or the demo controller, and after a
// check that succeeded). A run offers the newer console version unless the
// operator chose to skip it; otherwise it hands over to the firmware offer.

#include "update/app_update/update_settings.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

class QTimer;

namespace vepe {

class AppVersionCheck;

// What a run needs of the offer window.
class UpdateOfferView
{
public:
    virtual ~UpdateOfferView() = default;
    // The "do not remind me of this version" check box.
    virtual bool skipChecked() const = 0;
    virtual void setSkipChecked(bool checked) = 0;
    // The window's header.
    virtual void setHint(const QString &text) = 0;
    // Shows the window, not modally.
    virtual void showOffer() = 0;
};

// The check box after a run: checked when the skipped version is the
// newest, unchecked when another version is skipped, as it was when none is.
bool skipCheckedAfter(std::optional<std::uint32_t> lockedVersion, std::uint32_t newest, bool checkedNow);
// Whether a run offers the console update (unsigned comparison).
bool offersConsoleUpdate(std::uint32_t newest, std::uint32_t consoleVersion, bool skipChecked);

class UpdateOfferTimer : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kInterval{1000};

    // Enabled by every check of check that succeeds.
    UpdateOfferTimer(const AppVersionCheck &check, std::uint32_t consoleVersion, UpdateOfferView &view,
                     AppUpdateSettings settings, QObject *parent = nullptr);

    // One run, kInterval from now; nothing more while one is due.
    void enable();
    bool isEnabled() const;

    // The run itself.
    void offerTick();

signals:
    // The window was shown with a newer version.
    void consoleUpdateOffered();
    // No newer console version is offered: the controller's firmware offer
    // is next.
    void firmwareOfferDue();

private:
    const AppVersionCheck &m_check;
    const std::uint32_t m_consoleVersion;
    UpdateOfferView &m_view;
    AppUpdateSettings m_settings;
    QTimer *m_timer;
};

} // namespace vepe
