#pragma once

// The status bar's field of the session recorder: hidden while nothing is
// recorded; "● Запись 00:12:34" while a recording runs (its duration,
// counted every second), and a failed write of the file in red until the
// writes go through again.

#include <QDateTime>
#include <QLabel>
#include <QTimer>

namespace vepe {

class RecordingIndicator : public QLabel
{
    Q_OBJECT
public:
    explicit RecordingIndicator(QWidget *parent = nullptr);

    void showRecording(bool on, const QString &fileName, const QDateTime &started);
    void showFailure(const QString &message);
    void clearFailure();
    bool failing() const { return !m_failure.isEmpty(); }

private:
    void refresh();

    QTimer m_clock;
    QDateTime m_started;
    QString m_fileName;
    QString m_failure;
};

} // namespace vepe
