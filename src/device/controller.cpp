/*
 * Moves work and results between the owner's thread and the session's thread. A call wraps its
 * work in a closure, enqueue() hands it to the session, and whatever comes back goes through
 * deliver() into m_outbox, from which takeDelivery() runs it on this object's thread. The
 * snapshot, the answering flag and the request counter therefore need no lock, while the two
 * atomics are written by the session directly. The constructor starts the thread and waits for the
 * session's start(); the destructor waits for its stop() before ending the thread.
 */
#include "device/controller.h"

#include "device/controller_session.h"
#include "device/hid/demo/demo_backend.h"

#include <condition_variable>
#include <mutex>

namespace vepe {

namespace {

// How often the owner looks at the transfer in flight.
constexpr int kWatchIntervalMs = 25;

} // namespace

Controller::Controller(BackendFactory factory, QObject *parent) : QObject(parent)
{
    qRegisterMetaType<vepe::DeviceSnapshot>();
    qRegisterMetaType<vepe::PollSnapshot>();
    m_thread.setObjectName(QStringLiteral("controller session"));
    // Made without a parent, because Qt refuses to move an object that has one to another thread.
    m_session = new ControllerSession(*this, std::move(factory));
    m_session->moveToThread(&m_thread);
    m_thread.start();
    // Waits once, at construction: whoever builds the console may ask at
    // once whether a HID layer is bound.
    runAndWait([session = m_session] { session->start(); });

    // The timer belongs to this thread and stays idle until publishDevice() sees a connection.
    m_watch.setInterval(kWatchIntervalMs);
    connect(&m_watch, &QTimer::timeout, this, &Controller::watchTransfers);
}

Controller::~Controller()
{
    m_watch.stop();
    // What was asked before is carried out first (the operator asked for
    // it); the session itself sends nothing on the way out. It ends on its
    // own thread.
    runAndWait([session = m_session] {
        // Both steps run on the session's thread because its timers live there and must be stopped
        // and deleted there.
        session->stop();
        delete session;
    });
    m_session = nullptr;
    m_thread.quit();
    // Destroying a QThread that is still running aborts the program, so its end is awaited.
    m_thread.wait();
}

// The closure refers to locals of this call, which is sound because the call returns only after
// done is set. Calling it on the session's thread would block for good: that thread would wait for
// work it has to run itself.
void Controller::runAndWait(std::function<void()> work)
{
    std::mutex mutex;
    std::condition_variable doneChanged;
    bool done = false;
    enqueue([&] {
        work();
        const std::lock_guard lock(mutex);
        done = true;
        // Notified with the mutex held, so the waiting thread cannot return and destroy the
        // condition variable while it is still in use here.
        doneChanged.notify_one();
    });
    std::unique_lock lock(mutex);
    doneChanged.wait(lock, [&done] { return done; });
}

void Controller::enqueue(std::function<void()> work)
{
    // Counts internal jobs too: the constructor's runAndWait() already makes it 1.
    ++m_asked;
    m_session->hand(std::move(work));
}

void Controller::deliver(std::function<void()> completion)
{
    m_outbox.post(this, "takeDelivery", std::move(completion));
}

void Controller::takeDelivery()
{
    // One at a time: a result that opens a dialog runs an event loop, in
    // which the next results go on arriving.
    m_outbox.runOldest();
}


void Controller::addPeriodic(int id, int intervalMs, std::function<void()> tick)
{
    // Only the registration is a request; later ticks come from a session timer and do not raise
    // requestsAsked().
    enqueue([session = m_session, id, intervalMs, tick = std::move(tick)] { session->addPeriodic(id, intervalMs, tick); });
}

void Controller::stopPeriodic(int id)
{
    enqueue([session = m_session, id] { session->stopPeriodic(id); });
}

void Controller::checkConnection()
{
    enqueue([session = m_session] { session->checkConnection(); });
}

void Controller::setDemo(bool on)
{
    enqueue([session = m_session, on] { session->setDemo(on); });
}

void Controller::setInterfaceLanguage(const QString &setting)
{
    enqueue([session = m_session, setting] { session->setLanguage(setting); });
}

void Controller::keepControllerLanguage()
{
    enqueue([session = m_session] { session->keepLanguage(); });
}

void Controller::setPolling(bool on)
{
    enqueue([session = m_session, on] { session->setPolling(on); });
}

void Controller::holdPolling(bool hold)
{
    enqueue([session = m_session, hold] { session->holdPolling(hold); });
}

void Controller::pollNow()
{
    // Runs during holdPolling() and holdPeriodic() as well, since both act on the poll timer and
    // not on pollOnce().
    enqueue([session = m_session] { session->pollOnce(); });
}

void Controller::holdPeriodic(bool hold)
{
    enqueue([session = m_session, hold] { session->holdPeriodic(hold); });
}

void Controller::whenIdle(const QObject *receiver, std::function<void()> done)
{
    // The empty job's completion joins the outbox behind the results of all earlier jobs.
    request(receiver, [] {}, std::move(done));
}

void Controller::tuneDemo(std::function<void(DemoBackend &)> tune)
{
    enqueue([tune = std::move(tune)] { tune(deviceContext().demo()); });
}

void Controller::publishDevice(const DeviceSnapshot &device)
{
    // Stored before the signal, so a slot that calls device() sees the snapshot it was told about.
    m_device = device;
    if (device.connection == ConnectionState::Disconnected) {
        m_watch.stop();
        // Reset without answeringChanged(); the deviceChanged() below tells the windows of the
        // loss.
        m_answering = true;
    } else if (!m_watch.isActive()) {
        m_watch.start();
    }
    emit deviceChanged(device);
}

void Controller::watchTransfers()
{
    // Signals changes only: a transfer seen at 75 ms is silent, the first look at 100 ms or more
    // emits false, later looks are silent, and the answer emits true.
    const bool answering = m_session->watch().waitingMs() < kNotAnsweringMs;
    if (answering == m_answering)
        return;
    m_answering = answering;
    emit answeringChanged(answering);
}

// A control named "start" in a window of class vepe::ToolsWindow gives "vepe::ToolsWindow/start";
// the window itself, or a control without a name, gives the class alone.
QString Controller::askerName(const QObject *asker)
{
    if (!asker)
        return {};
    const QObject *window = asker;
    while (window->parent())
        window = window->parent();
    QString name = QString::fromLatin1(window->metaObject()->className());
    if (window != asker && !asker->objectName().isEmpty())
        name += QLatin1Char('/') + asker->objectName();
    return name;
}

} // namespace vepe
