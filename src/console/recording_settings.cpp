/*
 * Keeps one flag in the settings that openConsoleSettings() supplies, asking for them on each
 * call; a flag not yet stored reads as false.
 */
#include "console/recording_settings.h"

#include "update/app_update/update_settings.h"

#include <QSettings>

namespace vepe {

namespace {

const QString kEverySessionKey = QStringLiteral("Recording/EverySession");

} // namespace

bool RecordingSettings::everySession() const
{
    return openConsoleSettings()->value(kEverySessionKey, false).toBool();
}

void RecordingSettings::setEverySession(bool on)
{
    openConsoleSettings()->setValue(kEverySessionKey, on);
}

} // namespace vepe
