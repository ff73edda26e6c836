/*
 * Opens a new per-user settings object in the platform's native format; the caller owns it.
 */
#include "base/console_settings.h"

namespace vepe {

std::unique_ptr<QSettings> openConsoleSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("VE-PE-ZEXEL"),
                                       QStringLiteral("console"));
}

} // namespace vepe
