#pragma once

// The console's per-user settings (console.conf of "VE-PE-ZEXEL"): the one
// place that opens them.

#include <QSettings>

#include <memory>

namespace vepe {

std::unique_ptr<QSettings> openConsoleSettings();

} // namespace vepe
