#pragma once

// Decides what the console is connected to (the controller's application
// firmware, its bootloader, the demo controller or nothing) and runs the
// reads that a new connection needs. The main window supplies the display
// side through ConnectionView.

#include "device/discovery.h"

#include <QString>

#include <functional>

namespace vepe {

class ConnectionView
{
public:
    virtual ~ConnectionView() = default;
    virtual void setDemoMenuEnabled(bool enabled) = 0;
    virtual void showConnected() = 0;
    virtual void showBootloader() = 0;
    virtual void showDisconnected() = 0;
    // Lets the service tools window read the controller's parameters.
    virtual void startReadParam() = 0;
};

class ConnectionSupervisor
{
public:
    explicit ConnectionSupervisor(ConnectionView &view) : m_view(view) {}

    // The language the console runs in, as the language setting holds it
    // ("RU", "ENG" or empty). Without it, the controller's language is
    // neither read nor written (a program without an interface of its own).
    std::function<QString()> languageSetting;

    void checkConnection();
    void OnHIDChangeDevState(TDeviceOperation operation);
    void setDemo(bool on);

private:
    void connectApplication();
    void connectBootloader();
    void synchroniseLanguage();

    ConnectionView &m_view;
    // The application interface the console is connected to; empty when
    // disconnected or on the bootloader.
    QString m_connectedPath;
};

} // namespace vepe
