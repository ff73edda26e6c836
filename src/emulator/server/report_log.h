#pragma once

// The emulator's log: every feature report that crosses the link (time,
// device, direction, outcome, the 65 bytes in hex) and what happens to
// consoles and devices, one line each.

#include "device/hid/hid_backend.h"

#include <QString>

class QFileDevice;

namespace vepe::emu {

class ReportLog
{
public:
    // Null writes nothing.
    explicit ReportLog(QFileDevice *out = nullptr) : m_out(out) {}

    enum class Outcome { Ok, Failed, Gone };

    void report(const QString &device, const char *direction, const FeatureReport &report, Outcome outcome);
    void note(const QString &text);

private:
    void line(const QString &text);

    QFileDevice *m_out;
};

} // namespace vepe::emu
