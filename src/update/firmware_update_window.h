#pragma once

// The firmware update window. For now it holds the version report that the
// main window's connection display writes; the update itself follows.

#include <QDialog>

class QListWidget;
class QProgressBar;
class QPushButton;

namespace vepe {

class HeaderBar;

class TFormFrUpdate : public QDialog
{
    Q_OBJECT
public:
    explicit TFormFrUpdate(QWidget *parent = nullptr);

    // The version report that the main window's connection display writes.
    void clearReport();
    void addReportLine(const QString &line);

    bool CriticalUpdate = false;

    HeaderBar *Hint = nullptr;
    QListWidget *ListBoxReport = nullptr;
    QProgressBar *ProgressBarUpdate = nullptr;
    QPushButton *ButtonStartUpdate = nullptr;
    QPushButton *butFileConfig = nullptr;
};

} // namespace vepe
