/*
 * Reads and writes the skipped version and the operator's address. Each call opens the settings
 * anew and closes them when done, so copies of this class, such as the window's and the timer's,
 * share changes through the store rather than through memory.
 */
#include "update/app_update/update_settings.h"

#include "update/app_update/update_address.h"

#include <QSettings>

namespace vepe {

namespace {

const QString kLockKey = QStringLiteral("PC_Updater/VerLockPC");
const QString kAddressKey = QStringLiteral("PC_Updater/Address");

} // namespace

AppUpdateSettings::AppUpdateSettings(SettingsOpener open) : m_open(std::move(open)) {}

std::unique_ptr<QSettings> AppUpdateSettings::open() const
{
    return m_open ? m_open() : openConsoleSettings();
}

std::optional<std::uint32_t> AppUpdateSettings::lockedVersion() const
{
    const QVariant value = open()->value(kLockKey);
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    // Text such as " 17 " gives 17; "abc", "-1" or a number beyond 32 bits counts as no skipped
    // version.
    const std::uint32_t version = value.toString().trimmed().toUInt(&ok);
    return ok ? std::optional<std::uint32_t>(version) : std::nullopt;
}

void AppUpdateSettings::lockVersion(std::uint32_t version)
{
    open()->setValue(kLockKey, static_cast<qulonglong>(version));
}

void AppUpdateSettings::unlockVersion()
{
    open()->remove(kLockKey);
}

QString AppUpdateSettings::address() const
{
    return open()->value(kAddressKey).toString().trimmed();
}

void AppUpdateSettings::setAddress(const QString &address)
{
    const std::unique_ptr<QSettings> s = open();
    // A blank address removes the key, which brings the build's address back into use.
    if (address.trimmed().isEmpty())
        s->remove(kAddressKey);
    else
        s->setValue(kAddressKey, address.trimmed());
}

QUrl AppUpdateSettings::documentUrl() const
{
    const QString own = address();
    // The build's address stands in only for an empty setting. An operator's address that is
    // malformed gives an invalid URL, not the default.
    return versionDocumentUrl(own.isEmpty() ? buildUpdateAddress() : own);
}

} // namespace vepe
