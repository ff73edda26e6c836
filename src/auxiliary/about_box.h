#pragma once

// The about box: the product name, the console's version and the firmware
// version of the controller last connected, on a borderless translucent
// black panel that closes itself five seconds after it is shown, or on a
// click.

#include "device/connection_state.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QLabel;
class QTimer;

namespace vepe {

class AboutBox : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 526;
    static constexpr int kHeight = 260;
    static constexpr int kShownMs = 5000;

    explicit AboutBox(std::uint32_t consoleVersion, QWidget *parent = nullptr);

    // The product name: the main window's caption without the version and
    // the engineering suffix.
    QString ApplicationName;

    // Follows the connection the main window shows: every state brings the
    // product name; a connection brings the controller's firmware version,
    // which stays after a disconnection until the next connection. An open
    // box shows them the next time it is shown.
    void followConnection(ConnectionState state, const QString &applicationName, std::uint32_t firmwareVersion);
    std::uint32_t firmwareVersion() const { return m_firmwareVersion; }

    // Shows the box centred on the screen, not modally.
    void showCentred();

    void showVersions();
    // Closes the box (a click or the timer).
    void dismiss();

    QLabel *lbLogo = nullptr;
    QLabel *VerPC = nullptr;
    QLabel *VerFW = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    const std::uint32_t m_consoleVersion;
    std::uint32_t m_firmwareVersion = 0;
};

} // namespace vepe
