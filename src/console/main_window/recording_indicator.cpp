/*
 * Each public call stores its part of the state and then has refresh() rebuild the whole label
 * from it. The one-second timer doubles as the recording flag: while it runs, a recording is on
 * and each tick advances the shown duration. A stored failure text takes precedence over both.
 */
#include "console/main_window/recording_indicator.h"

#include <QDir>
#include <QTime>

namespace vepe {

RecordingIndicator::RecordingIndicator(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("RecordingIndicator"));
    setAccessibleName(tr("Запись сеанса"));
    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, &RecordingIndicator::refresh);
    hide();
}

void RecordingIndicator::showRecording(bool on, const QString &fileName, const QDateTime &started)
{
    m_started = started;
    m_fileName = fileName;
    if (on) {
        // Only a start drops an old failure; after a stop the red text stays up until
        // clearFailure().
        m_failure.clear();
        m_clock.start();
    } else {
        m_clock.stop();
    }
    refresh();
}

void RecordingIndicator::showFailure(const QString &message)
{
    m_failure = message;
    refresh();
}

void RecordingIndicator::clearFailure()
{
    m_failure.clear();
    refresh();
}

void RecordingIndicator::refresh()
{
    const bool on = m_clock.isActive();
    setVisible(on || failing());
    if (failing()) {
        setStyleSheet(QStringLiteral("color: #c00000;"));
        setText(tr("Ошибка записи сеанса"));
        setToolTip(m_failure);
        return;
    }
    setStyleSheet(QString());
    // The clamp keeps a system clock set back from giving a negative duration; 3725 seconds show
    // as 01:02:05.
    const qint64 seconds = qMax<qint64>(0, m_started.secsTo(QDateTime::currentDateTime()));
    const QString duration = QStringLiteral("%1:%2:%3")
                                 .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                                 .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    setText(tr("● Запись %1").arg(duration));
    setToolTip(QDir::toNativeSeparators(m_fileName));
}

} // namespace vepe
