#pragma once

// The splash window shown while the console creates its windows.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace vepe {

class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SplashScreen(QWidget *parent = nullptr);

    void SetProgressMax(int max);
    void SetProgress(int pos);
    void setInfo(const QString &text);

    QLabel *EllipsLabel1 = nullptr;
    QLabel *info = nullptr;
    QProgressBar *progress = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vepe
