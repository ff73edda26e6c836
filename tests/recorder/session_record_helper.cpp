// A recording process for the test that kills one: it records a poll
// snapshot every 20 ms (the rack's value counts them from 0) into a session
// file in the folder given, and prints "fed <value> <read time>" after each.

#include "recorder/session_recorder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <cstdio>

using namespace vepe;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    SessionRecorder recorder(QString::fromLocal8Bit(argv[1]), QStringLiteral("test"));
    QObject::connect(&recorder, &SessionRecorder::recordingFailed, &app, [](const QString &message) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(message));
    });
    DeviceSnapshot device;
    device.connection = ConnectionState::Connected;
    device.serialNumber = 4242;
    recorder.recordDevice(device);
    recorder.start();
    std::uint16_t fed = 0;
    QTimer feed;
    feed.setInterval(20);
    QObject::connect(&feed, &QTimer::timeout, &app, [&] {
        PollSnapshot values;
        values.readAtMs = QDateTime::currentMSecsSinceEpoch();
        values.podMeasured = fed;
        recorder.recordPoll(values);
        std::printf("fed %u %lld\n", unsigned(fed), static_cast<long long>(values.readAtMs));
        std::fflush(stdout);
        ++fed;
    });
    feed.start();
    return app.exec();
}
