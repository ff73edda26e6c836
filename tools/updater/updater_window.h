#pragma once

// The updater's window: what it is doing, the download's progress, a
// button to cancel (until the installation begins) and, when something
// failed, what failed.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vepe {

class HeaderBar;
class UpdaterRun;

class UpdaterWindow : public QDialog
{
    Q_OBJECT
public:
    // Follows run; with no run, shows failure (the updater cannot start).
    explicit UpdaterWindow(UpdaterRun *run, const QString &failure = QString(), QWidget *parent = nullptr);

    HeaderBar *Hint = nullptr;
    QLabel *Detail = nullptr;
    QProgressBar *Progress = nullptr;
    QPushButton *Button = nullptr;

private:
    void showFailure(const QString &text);
    void buttonClicked();

    UpdaterRun *m_run;
    bool m_over = false;
};

} // namespace vepe
