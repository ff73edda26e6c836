#pragma once

// The console's settings of its own update, in the group "PC_Updater" of
// the per-user settings: "VerLockPC", the newest version the operator asked
// not to be reminded of, and "Address", the operator's own address of the
// version document (overriding the one the console was built with).

#include "base/console_settings.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace vepe {

using SettingsOpener = std::function<std::unique_ptr<QSettings>()>;

// The console's per-user settings.
std::unique_ptr<QSettings> openConsoleSettings();

class AppUpdateSettings
{
public:
    // open gives the settings to use (tests give a file of their own);
    // empty: the console's.
    explicit AppUpdateSettings(SettingsOpener open = {});

    // The skipped version; none when the value is missing or not a number.
    std::optional<std::uint32_t> lockedVersion() const;
    void lockVersion(std::uint32_t version);
    void unlockVersion();

    // The operator's address; empty when none.
    QString address() const;
    void setAddress(const QString &address);

    // What to fetch: the operator's address, else the build's; invalid
    // when neither is a usable address.
    QUrl documentUrl() const;

private:
    std::unique_ptr<QSettings> open() const;

    SettingsOpener m_open;
};

} // namespace vepe
