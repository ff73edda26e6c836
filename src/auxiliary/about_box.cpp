/*
 * Shows a small frameless box with the application name, the console's version and the firmware's,
 * which closes itself after a time or on a click. The owner reports connection changes through
 * followConnection(), which only stores them; the labels are filled from the stored values each
 * time the box is shown. Showing also starts the timer, and both the timeout and a click end in
 * dismiss().
 */
#include "auxiliary/about_box.h"

#include "base/version_text.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace vepe {

namespace {

constexpr int kLogoTop = 91;
constexpr int kLogoPixels = 40;
constexpr int kVersionPcTop = 179;
constexpr int kVersionFwTop = 201;
constexpr int kVersionPixels = 15;
constexpr int kLeft = 24;
// Black at 150 of 255.
const QColor kBackground(0, 0, 0, 150);
const QColor kEdge(0x80, 0x80, 0x80);
const QColor kText(0xE6, 0xE6, 0xE6);

// Makes a label owned by its parent; the caller sets the text and place.
QLabel *label(QWidget *parent, const char *name, int pixels, bool bold)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    QFont font = l->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kText);
    l->setPalette(p);
    // A click on a label is a click on the box.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

AboutBox::AboutBox(std::uint32_t consoleVersion, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_consoleVersion(consoleVersion)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    // Without this the part-transparent background painted in paintEvent() would not let the
    // desktop through.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kWidth, kHeight);

    lbLogo = label(this, "lbLogo", kLogoPixels, true);
    lbLogo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const int logoHeight = QFontMetrics(lbLogo->font()).height();
    // One pixel is left free on either side for the edge lines.
    lbLogo->setGeometry(1, kLogoTop, kWidth - 2, logoHeight);

    VerPC = label(this, "VerPC", kVersionPixels, false);
    const int lineHeight = QFontMetrics(VerPC->font()).height();
    VerPC->setGeometry(kLeft, kVersionPcTop, kWidth - 2 * kLeft, lineHeight);
    VerFW = label(this, "VerFW", kVersionPixels, false);
    VerFW->setGeometry(kLeft, kVersionFwTop, kWidth - 2 * kLeft, lineHeight);

    // Runs once per showing; showVersions() starts it, not the constructor.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(kShownMs);
    connect(Timer1, &QTimer::timeout, this, &AboutBox::dismiss);

    ApplicationName = QStringLiteral("VE-PE-ZEXEL");
}

// The name follows every change of state, but the firmware version is taken only while connected,
// so after a disconnection the box still shows the last one known. A box already open keeps its
// old text until it is shown again.
void AboutBox::followConnection(ConnectionState state, const QString &applicationName, std::uint32_t firmwareVersion)
{
    ApplicationName = applicationName;
    if (state == ConnectionState::Connected)
        m_firmwareVersion = firmwareVersion;
}

void AboutBox::showCentred()
{
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // With no screen to be found the box is still shown, just not moved.
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
}

void AboutBox::showEvent(QShowEvent *event)
{
    // Before the base class, so that the texts are in place when the box appears.
    showVersions();
    QWidget::showEvent(event);
}

void AboutBox::showVersions()
{
    // Starting a running timer begins its interval anew, so each showing gets the full time.
    Timer1->start();
    lbLogo->setText(ApplicationName);
    // Both 0 and NoVersion count as unknown and give dashes.
    const bool known = m_firmwareVersion != 0 && m_firmwareVersion != NoVersion;
    VerFW->setText(tr("Версия ПО устройства: %1")
                       .arg(known ? versionDotted(m_firmwareVersion) : QStringLiteral("-----")));
    VerPC->setText(tr("Версия программы: %1").arg(versionDotted(m_consoleVersion)));
}

void AboutBox::dismiss()
{
    // After a click the timeout would otherwise still be pending for a closed box.
    Timer1->stop();
    close();
}

void AboutBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        dismiss();
    // Other buttons are taken too, but do not close the box.
    event->accept();
}

void AboutBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kBackground);
    p.setPen(kEdge);
    // The four one-pixel lines on the edges.
    p.drawLine(0, 0, width() - 1, 0);
    // Pixels count from 0, so the last row is height() - 1 and the last column width() - 1.
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    p.drawLine(0, 0, 0, height() - 1);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

} // namespace vepe
