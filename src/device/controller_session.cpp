/*
 * Carries out the device work on the session's thread, where jobs from the inbox, timer ticks and
 * hot-plug events take turns in one event loop. start() has to run there first, since it binds the
 * device context and makes the supervisor and the timers the other methods use; stop() takes them
 * down again. The supervisor decides on the connection and calls back into the show methods, which
 * fill m_device. publish() then sends a copy to the Controller's thread and adjusts the poll to
 * the new state.
 */
#include "device/controller_session.h"

#include "device/commands.h"
#include "device/discovery.h"
#include "device/hid/demo/demo_backend.h"
#include "device/transport.h"

#include <algorithm>
#include <tuple>

namespace vepe {

namespace {

constexpr int kPollIntervalMs = 200;
// An interface of the controller that did not answer its identity request
// is asked again after this long.
constexpr int kIdentityRetryMs = 250;

} // namespace

ControllerSession::ControllerSession(Controller &owner, Controller::BackendFactory factory)
    : m_owner(owner), m_factory(std::move(factory))
{
}

ControllerSession::~ControllerSession() = default;

// Called from the Controller's thread; the work itself runs later, in takeWork() on the session's
// thread.
void ControllerSession::hand(std::function<void()> work)
{
    m_inbox.post(this, "takeWork", std::move(work));
}

void ControllerSession::takeWork()
{
    m_inbox.runOldest();
}

void ControllerSession::start()
{
    // The context is bound and given its factory before BindHidLibrary(), whose success leaves the
    // layer in m_context.hid.
    bindDeviceContext(&m_context);
    m_context.hidFactory = m_factory;
    if (BindHidLibrary()) {
        m_owner.m_backendBound = true;
        HidBackend *hid = m_context.hid.get();
        // The layer is looked up again when the signal arrives, and an absent one gives an empty
        // text.
        connect(hid, &HidBackend::linkChanged, this, [this] {
            m_device.waitingFor = m_context.hid ? m_context.hid->waitingFor() : QString();
            publish();
        });
        m_device.waitingFor = hid->waitingFor();
    }
    // Arrivals and removals of the bound layer and of the demo controller.
    m_detector = new UsbDetector(this);
    m_detector->OnChange = [this](QObject *, TDeviceOperation operation) { deviceEvent(operation); };
    m_supervisor = std::make_unique<ConnectionSupervisor>(*this);
    // Read when the supervisor asks, so each new connection uses the language set by then.
    m_supervisor->languageSetting = [this] { return m_language; };

    m_poll = new QTimer(this);
    m_poll->setInterval(kPollIntervalMs);
    connect(m_poll, &QTimer::timeout, this, [this] {
        // A hold skips ticks and leaves the timer running, so polling resumes at the next tick
        // after release.
        if (!m_periodicHeld)
            pollOnce();
    });
    m_identityRetry = new QTimer(this);
    m_identityRetry->setSingleShot(true);
    m_identityRetry->setInterval(kIdentityRetryMs);
    connect(m_identityRetry, &QTimer::timeout, this, [this] {
        // A connection may have been made during the wait. If not, checkConnection() arms the
        // timer again for as long as the interface is present, which repeats the attempt about
        // every 250 ms.
        if (!m_context.DeviceConnected)
            checkConnection();
    });
}

// Takes down timers first, then the sources of device events, then the HID layer. The handle is
// cleared before the layer is released, and the context is unbound last, after the steps that may
// still reach it.
void ControllerSession::stop()
{
    m_poll->stop();
    m_identityRetry->stop();
    for (const auto &[id, timer] : m_periodic)
        delete timer;
    m_periodic.clear();
    m_context.demo().choose(false);
    delete m_detector;
    m_detector = nullptr;
    m_supervisor.reset();
    m_context.DeviceHandle = nullptr;
    ReleaseHidLibrary();
    bindDeviceContext(nullptr);
}

void ControllerSession::checkConnection()
{
    m_supervisor->checkConnection();
    // An interface that is attached but led to no connection may still be starting up, so it is
    // asked again; with nothing attached, the next arrival event does the job.
    if (!m_context.DeviceConnected && controllerInterfacePresent())
        retryIdentityLater();
}

void ControllerSession::deviceEvent(TDeviceOperation operation)
{
    // Taken before the supervisor runs, because its handling of the event can change the flag.
    const bool wasConnected = m_context.DeviceConnected;
    m_supervisor->OnHIDChangeDevState(operation);
    if (operation == doInsert && !wasConnected && !m_context.DeviceConnected && controllerInterfacePresent())
        retryIdentityLater();
}

void ControllerSession::retryIdentityLater()
{
    // Starting an active timer would begin its wait anew. With arrivals at 0 and 200 ms the retry
    // comes at 250 ms, not at 450.
    if (!m_identityRetry->isActive())
        m_identityRetry->start();
}

bool ControllerSession::controllerInterfacePresent() const
{
    HidBackend *hid = m_context.hid.get();
    if (!hid)
        return false;
    const QList<HidInterfaceInfo> interfaces = hid->enumerate();
    return std::any_of(interfaces.begin(), interfaces.end(), isControllerInterface);
}

void ControllerSession::setDemo(bool on)
{
    m_supervisor->setDemo(on);
}

void ControllerSession::setPolling(bool on)
{
    m_pollingWanted = on;
    updatePollTimer();
}

void ControllerSession::holdPolling(bool hold)
{
    // Kept apart from m_pollingWanted, so releasing the hold restores what was asked for and does
    // not start a poll nobody wanted.
    m_pollHeld = hold;
    updatePollTimer();
}

void ControllerSession::updatePollTimer()
{
    // A connected bootloader sets DeviceConnected too, so the application must also be present.
    const bool run = m_pollingWanted && !m_pollHeld && m_context.DeviceConnected && m_context.AppDevice.Present;
    // A running timer is left alone, since restarting it at every publish() would put off the next
    // poll.
    if (run && !m_poll->isActive())
        m_poll->start();
    else if (!run)
        m_poll->stop();
    m_owner.m_pollRunning = run;
}

void ControllerSession::pollOnce()
{
    const PollSnapshot values = readPollCycle();
    // Emitted from a delivered closure, so the values keep their place among the request results
    // and reach the windows on the owner's thread.
    m_owner.deliver([owner = &m_owner, values] { emit owner->polled(values); });
}

void ControllerSession::addPeriodic(int id, int intervalMs, std::function<void()> tick)
{
    auto *timer = new QTimer(this);
    timer->setInterval(intervalMs);
    connect(timer, &QTimer::timeout, this, [this, tick = std::move(tick)] {
        if (!m_periodicHeld)
            tick();
    });
    m_periodic[id] = timer;
    timer->start();
}

void ControllerSession::stopPeriodic(int id)
{
    // An id may come twice, once from the window and once when the receiver is destroyed; the
    // second finds nothing and is ignored.
    const auto found = m_periodic.find(id);
    if (found == m_periodic.end())
        return;
    delete found->second;
    m_periodic.erase(found);
}

// --- What the connection sequence shows -------------------------------------

void ControllerSession::setDemoMenuEnabled(bool enabled)
{
    // Stored only; it reaches the windows with the next publish().
    m_device.demoMenuEnabled = enabled;
}

void ControllerSession::showConnected()
{
    // The main window's caption and the firmware report need these before
    // anything else is asked.
    m_device.model = {};
    // A failed read may have filled part of the model, so it is emptied again.
    if (!ReadDeviceModel(m_device.model))
        m_device.model = {};
    std::ignore = ReadConnectedInfo(m_device.connectedInfo);
    shown(ConnectionState::Connected);
}

void ControllerSession::showBootloader()
{
    shown(ConnectionState::Bootloader);
}

void ControllerSession::showDisconnected()
{
    m_device.model = {};
    m_device.connectedInfo = {};
    shown(ConnectionState::Disconnected);
}

void ControllerSession::shown(ConnectionState connection)
{
    m_device.connection = connection;
    // Lets a receiver tell a newly shown connection from a repeated snapshot, such as one sent for
    // a change of the link, which leaves the count as it is.
    ++m_device.shownCount;
    // Connected from here on (the supervisor sets the flag itself when it
    // returns; the poll asks for it before that).
    m_context.DeviceConnected = connection != ConnectionState::Disconnected;
    if (m_context.DeviceConnected)
        m_identityRetry->stop();
    publish();
}

void ControllerSession::publish()
{
    const TDeviceState &app = m_context.AppDevice;
    m_device.demo = m_device.connection == ConnectionState::Connected && isDemoInterface(app.Path);
    m_device.firmwareVersion = app.FirmwareVersion;
    m_device.serialNumber = app.SerialNumber;
    m_device.pumpType = app.PumpType;
    m_device.bootVersion = app.BootVersion;
    m_device.heldBy = m_context.lockRefusal;
    // Updated before the snapshot is sent, so pollRunning() already fits the new connection when
    // deviceChanged() arrives.
    updatePollTimer();
    // The closure holds its own copy, which later changes to m_device on this thread do not touch.
    m_owner.deliver([owner = &m_owner, device = m_device] { owner->publishDevice(device); });
}

} // namespace vepe
