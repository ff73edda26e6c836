/*
 * Decides, a second after being enabled, between offering a newer console version and passing the
 * turn to the firmware offer. A run first brings the check box in line with the stored skipped
 * version, then decides by that same state.
 */
#include "update/app_update/offer_timer.h"

#include "update/app_update/version_check.h"

#include <QTimer>

namespace vepe {

bool skipCheckedAfter(std::optional<std::uint32_t> lockedVersion, std::uint32_t newest, bool checkedNow)
{
    // With version 5 skipped, a newest of 5 checks the box; a newest of 6 clears it, so the later
    // version is offered.
    return lockedVersion ? *lockedVersion == newest : checkedNow;
}

bool offersConsoleUpdate(std::uint32_t newest, std::uint32_t consoleVersion, bool skipChecked)
{
    // An unknown newest version is 0, which exceeds no unsigned version, so it is not offered.
    return newest > consoleVersion && !skipChecked;
}

UpdateOfferTimer::UpdateOfferTimer(const AppVersionCheck &check, std::uint32_t consoleVersion,
                                   UpdateOfferView &view, AppUpdateSettings settings, QObject *parent)
    : QObject(parent), m_check(check), m_consoleVersion(consoleVersion), m_view(view),
      m_settings(std::move(settings)), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("PCUpdTimer"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(kInterval);
    connect(m_timer, &QTimer::timeout, this, &UpdateOfferTimer::offerTick);
    connect(&check, &AppVersionCheck::checked, this, &UpdateOfferTimer::enable);
}

void UpdateOfferTimer::enable()
{
    // Starting an active QTimer again would restart its interval and put off the run already due.
    if (!m_timer->isActive())
        m_timer->start();
}

bool UpdateOfferTimer::isEnabled() const
{
    return m_timer->isActive();
}

void UpdateOfferTimer::offerTick()
{
    const std::uint32_t newest = m_check.newestVersion();
    const bool skip = skipCheckedAfter(m_settings.lockedVersion(), newest, m_view.skipChecked());
    m_view.setSkipChecked(skip);
    if (offersConsoleUpdate(newest, m_consoleVersion, skip)) {
        m_view.setHint(tr("Доступно новое обновление"));
        m_view.showOffer();
        emit consoleUpdateOffered();
    } else {
        m_view.setHint(tr("Обновление программы"));
        emit firmwareOfferDue();
    }
    // This also drops a run still due when offerTick() is called directly.
    m_timer->stop();
}

} // namespace vepe
