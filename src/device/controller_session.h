#pragma once

// The controller session's side of the thread boundary: the device
// context, the connection supervisor and the poll, all on the session's
// thread. Only Controller reaches it.

#include "device/private_header.h"

#include "device/connection_supervisor.h"
#include "device/controller.h"
#include "device/device_state.h"
#include "device/mailbox.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

namespace vepe {

class ControllerSession : public QObject, public ConnectionView
{
    Q_OBJECT
public:
    ControllerSession(Controller &owner, Controller::BackendFactory factory);
    ~ControllerSession() override;

    // From the owner's thread: work runs on the session after everything
    // handed before it.
    void hand(std::function<void()> work);

    // Everything below runs on the session's thread.
    void start();
    void stop();
    void checkConnection();
    void setDemo(bool on);
    void setLanguage(const QString &setting) { m_language = setting; }
    void keepLanguage() { m_supervisor->languageSetting = nullptr; }
    void setPolling(bool on);
    void holdPolling(bool hold);
    void pollOnce();
    void holdPeriodic(bool hold) { m_periodicHeld = hold; }
    void addPeriodic(int id, int intervalMs, std::function<void()> tick);
    void stopPeriodic(int id);

    // Read by the owner's thread (atomics only).
    const TransferWatch &watch() const { return m_context.watch; }

private:
    Q_INVOKABLE void takeWork();

    // ConnectionView: what the connection sequence shows becomes a snapshot.
    void setDemoMenuEnabled(bool enabled) override;
    void showConnected() override;
    void showBootloader() override;
    void showDisconnected() override;
    void startReadParam() override {}

    // A connection state shown anew: counted, published, no retry pending.
    void shown(ConnectionState connection);
    void deviceEvent(TDeviceOperation operation);
    void publish();
    void updatePollTimer();
    // An interface with the controller's ids is on the bus but did not
    // answer its identity request: asked again shortly, until it answers
    // or leaves.
    void retryIdentityLater();
    bool controllerInterfacePresent() const;

    Controller &m_owner;
    Controller::BackendFactory m_factory;
    DeviceContext m_context;
    std::unique_ptr<ConnectionSupervisor> m_supervisor;
    UsbDetector *m_detector = nullptr;
    DeviceSnapshot m_device;
    QString m_language;
    QTimer *m_poll = nullptr;
    QTimer *m_identityRetry = nullptr;
    bool m_pollingWanted = false;
    bool m_pollHeld = false;
    bool m_periodicHeld = false;
    std::map<int, QTimer *> m_periodic;
    Mailbox m_inbox;
};

} // namespace vepe
