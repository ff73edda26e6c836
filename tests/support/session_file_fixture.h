#pragma once

// Session files made for a test: a few samples (one with failed reads) and
// events whose texts need quoting in CSV.

#include "recorder/session_file.h"
#include "recorder/session_writer.h"

#include <QString>

namespace vepe::test {

inline constexpr qint64 kFixtureStartMs = 1'765'000'000'000;

// Writes a session of samples samples (200 ms apart) to path; false with
// error when the writer refused.
inline bool writeFixtureSession(const QString &path, int samples, std::uint32_t serial, QString *error)
{
    SessionWriter writer;
    if (!writer.open(path, kFixtureStartMs, error))
        return false;
    writer.setFacts({{QString::fromLatin1(session::kStartedMs), QString::number(kFixtureStartMs)},
                     {QString::fromLatin1(session::kSerialNumber), QString::number(serial)}});
    for (int i = 0; i < samples; ++i) {
        PollSnapshot v;
        v.readAtMs = kFixtureStartMs + qint64(i) * 200;
        v.podMeasured = std::uint16_t(1000 + i);
        v.podSetpoint = std::uint16_t(1500);
        v.temperature = std::uint16_t(250 + i % 3);
        if (i % 4 != 1) { // every fourth cycle lost the rest of its reads
            v.sensorType = 0;
            v.controlMode = 1;
            v.podCurrent = std::uint16_t(i % 300);
            v.operSetpoint = 40;
            v.operCurrent = std::uint16_t(i * 3);
            v.sound = 1;
        }
        writer.addSample(v);
    }
    writer.addEvent({kFixtureStartMs + 50, QStringLiteral("connection"), QStringLiteral("connected"),
                     QString::number(serial), QString(), true});
    writer.addEvent({kFixtureStartMs + 400, QStringLiteral("write"), QStringLiteral("WritePodSetpoint"),
                     QStringLiteral("1500 1"), QStringLiteral("vepe::MainWindow, \"ИЗМЕНИТЬ\""), false});
    writer.close();
    return true;
}

} // namespace vepe::test
