#include "console/protection_alarm.h"

#include "device/commands.h"
#include "device/controller.h"
#include "widgets/control_tag.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace vepe {

namespace {

constexpr int kWidth = 843;
constexpr int kHeight = 162;
constexpr int kButtonHeight = 40;
constexpr int kPollIntervalMs = 500;
constexpr qreal kOpacity = 215.0 / 255.0;
constexpr QRgb kBackground = 0x272727;
// Pale green: the operator's eye finds it on the dark glass at once.
constexpr QRgb kAlarmText = 0xC0FFCE;

// One alarm tick on the session: the flags, or nothing when they could not
// be read (the window then stays as it is).
std::optional<ProtectionFlags> readFlags()
{
    ProtectionFlags flags{};
    if (!ReadProtectionFlags(flags))
        return std::nullopt;
    return flags;
}

QLabel *alarmLabel(const QString &text, int pixelSize, bool bold, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QColor(kAlarmText).name()));
    return label;
}

} // namespace

std::optional<int> trippedProtection(const ProtectionFlags &flags)
{
    for (int i = static_cast<int>(flags.size()) - 1; i >= 0; --i) {
        if (flags[static_cast<std::size_t>(i)] != 0)
            return i;
    }
    return std::nullopt;
}

QString ProtectionAlarm::protectionMessage(int index)
{
    switch (index) {
    case 0: return tr("ЗАЩИТА ПО ТОКУ КАТУШКИ ПОДАЧИ");
    case 1: return tr("ЗАЩИТА ПО ТОКУ КАТУШКИ ОПЕРЕЖЕНИЯ");
    case 2: return tr("ЗАМЫКАНИЕ КАТУШКИ VAR");
    case 3: return tr("ОБРЫВ КАТУШКИ VAR");
    case 4: return tr("ЗАМЫКАНИЕ КАТУШКИ CONST");
    case 5: return tr("ОБРЫВ КАТУШКИ CONST");
    case 6: return tr("ЗАМЫКАНИЕ КАТУШКИ CONST и VAR");
    default: return {};
    }
}

// A tool window has no taskbar entry of its own: the alarm belongs to the
// console and is not a second application window.
ProtectionAlarm::ProtectionAlarm(Controller &controller, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_controller(controller)
{
    setObjectName(QStringLiteral("FormProtect"));
    setWindowTitle(tr("Авария"));
    setFixedSize(kWidth, kHeight);
    setWindowOpacity(kOpacity);
    // Closing the alarm acknowledges a trip; it never ends the console.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(kBackground));
    setPalette(background);

    const int messageTop = 64;
    const int buttonTop = kHeight - kButtonHeight;

    LabelHandler = alarmLabel(tr("ВНИМАНИЕ!"), 53, true, "LabelHandler", this);
    LabelHandler->setGeometry(0, 0, kWidth, messageTop);
    setTag(LabelHandler, BlinkPhase::Hidden);

    // Regular weight: the longest message in bold would run from edge to edge.
    LabelMessage = alarmLabel(tr("ЗАЩИТА ПО ТОКУ"), 33, false, "LabelMessage", this);
    LabelMessage->setGeometry(0, messageTop, kWidth, buttonTop - messageTop);

    AdvGlowButton5 = new QPushButton(tr("СБРОС"), this);
    AdvGlowButton5->setObjectName(QStringLiteral("AdvGlowButton5"));
    QFont buttonFont = AdvGlowButton5->font();
    buttonFont.setPixelSize(20);
    buttonFont.setBold(true);
    AdvGlowButton5->setFont(buttonFont);
    AdvGlowButton5->setGeometry(0, buttonTop, kWidth, kButtonHeight);
    connect(AdvGlowButton5, &QPushButton::clicked, this, &ProtectionAlarm::editPodSetpoint);

    centreOnScreen();
}

void ProtectionAlarm::setWatching(bool on)
{
    if (on == isWatching())
        return;
    if (!on) {
        m_controller.stopPeriodic(std::exchange(m_watch, 0));
        return;
    }
    m_watch = m_controller.startPeriodic(this, kPollIntervalMs, readFlags, [this](std::optional<ProtectionFlags> flags) {
        // A tick that was under way when the watch ended shows nothing.
        if (flags && isWatching())
            showFlags(*flags);
    });
}

void ProtectionAlarm::readProtectionFlags()
{
    m_controller.request(this, readFlags, [this](std::optional<ProtectionFlags> flags) {
        if (flags)
            showFlags(*flags);
    });
}

void ProtectionAlarm::showFlags(const ProtectionFlags &flags)
{
    emit flagsRead(flags);
    const std::optional<int> tripped = trippedProtection(flags);
    if (!tripped) {
        acknowledgeAndHide();
        return;
    }
    LabelMessage->setText(protectionMessage(*tripped));
    if (!isVisible()) {
        centreOnScreen();
        show();
    }
    TragetLabel();
}

void ProtectionAlarm::TragetLabel()
{
    const bool shown = tagOf<BlinkPhase>(LabelHandler) == BlinkPhase::Shown;
    LabelMessage->setVisible(shown);
    setTag(LabelHandler, shown ? BlinkPhase::Hidden : BlinkPhase::Shown);
}

void ProtectionAlarm::editPodSetpoint()
{
    acknowledgeAndHide();
}

// Not a close handler: the application closes every window when it quits,
// and the console going away must not reset a protection that the operator
// never acknowledged. A hidden window has nothing left to acknowledge.
void ProtectionAlarm::acknowledgeAndHide()
{
    if (!isVisible())
        return;
    hide();
    m_controller.post(this, [] { AcknowledgeProtection(); }); // the next tick tells whether it helped
}

void ProtectionAlarm::centreOnScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace vepe
