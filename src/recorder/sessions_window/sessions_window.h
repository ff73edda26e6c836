#pragma once

// The recorded sessions ("Функции → Записанные сеансы"): every session file
// of the folder with its start, controller, duration and size; one can be
// exported to CSV or deleted. The session being recorded is listed too; it
// can be exported (what is committed so far) but not deleted.

#include "recorder/session_catalogue.h"
#include "widgets/built_on_first_show.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace vepe {

class SessionsWindow : public BuiltOnFirstShow<QWidget>
{
    Q_OBJECT
public:
    explicit SessionsWindow(QString folder, QWidget *parent = nullptr);

    void showOver(QWidget *owner);
    // Reads the folder again.
    void refresh();
    // The file being recorded (empty when none), from the recorder.
    void setRecordingFile(const QString &path);

    // The list as shown, newest first.
    const std::vector<SessionSummary> &sessions() const { return m_sessions; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void build() override;
    void exportSelected();
    void deleteSelected();
    void updateButtons();
    void followRecording();
    void refreshRecording();
    void showRow(int row);
    const SessionSummary *selected() const;
    bool isRecording(const SessionSummary &session) const;
    QString describe(const SessionSummary &session) const;

    QString m_folder;
    QString m_recordingFile;
    std::vector<SessionSummary> m_sessions;
    QTableWidget *SessionTable = nullptr;
    QPushButton *ExportSessionCsv = nullptr;
    QPushButton *DeleteSession = nullptr;
    QLabel *SessionFolder = nullptr;
    // While a session is recorded and the window shown, its row (duration,
    // size) follows the file, which its writer makes a moment after the
    // recording begins.
    QTimer *RefreshTimer = nullptr;
};

} // namespace vepe
