/*
 * Builds a frameless splash of fixed size from hand-placed children over a painted gradient. The
 * caller sets the progress maximum first, then passes step texts and positions as start-up
 * advances. Each of these calls repaints at once, because start-up work holds the thread and no
 * event loop is there to deliver a queued paint.
 */
#include "console/splash_screen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

namespace vepe {

namespace {

constexpr int kWidth = 602;
constexpr int kHeight = 345;

// The parent owns the label. Its transparent background lets the gradient from paintEvent() show
// through.
QLabel *whiteLabel(const QString &text, int pixelSize, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

} // namespace

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    setObjectName(QStringLiteral("SplashScrin"));
    setFixedSize(kWidth, kHeight);

    EllipsLabel1 = whiteLabel(tr("Пожалуйста подождите") + QLatin1Char('\n') + tr("программа запускается"), 27, this);
    EllipsLabel1->setObjectName(QStringLiteral("EllipsLabel1"));
    EllipsLabel1->setAlignment(Qt::AlignCenter);
    EllipsLabel1->setGeometry(0, 132, kWidth, 65);

    info = whiteLabel(tr("Инфо"), 11, this);
    info->setObjectName(QStringLiteral("info"));
    info->setGeometry(8, 315, kWidth - 16, 18);

    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("progress"));
    progress->setTextVisible(false);
    // Centring leaves (602 - 586) / 2 = 8 pixels on each side, in line with the info text; the bar
    // spans y 339 to 343, just above the bottom edge.
    progress->setGeometry((kWidth - 586) / 2, kHeight - 6, 586, 4);
    progress->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: #3a3a3a; }"
                                           "QProgressBar::chunk { background: white; }"));
    progress->setValue(0);

    // Subtracting the window's own centre turns the screen's centre into a top-left position.
    // Without a primary screen the position is left alone.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashScreen::SetProgressMax(int max)
{
    progress->setMaximum(max);
    repaint();
}

void SplashScreen::SetProgress(int pos)
{
    progress->setValue(pos);
    repaint();
}

void SplashScreen::setInfo(const QString &text)
{
    info->setText(text);
    info->repaint();
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0x494949));
    gradient.setColorAt(1, QColor(0x272727));
    painter.fillRect(rect(), gradient);
}

} // namespace vepe
