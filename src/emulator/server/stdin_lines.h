#pragma once

// Reads standard input line by line from the event loop, so a person or a
// test can type steering commands while the emulator serves.

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>

namespace vepe::emu {

class StdinLines : public QObject
{
    Q_OBJECT
public:
    // A longer line is dropped whole.
    static constexpr int kMaxLineBytes = 1024;

    explicit StdinLines(QObject *parent = nullptr);

signals:
    void lineRead(const QString &line);
    // Standard input ended; no more lines come.
    void ended();

private:
    void readAvailable();

    QSocketNotifier m_notifier;
    QByteArray m_pending;
    bool m_overlong = false;
};

} // namespace vepe::emu
