#pragma once

// The controller session: the one object that talks to the controller.
// It runs on a thread of its own and owns everything about the device:
// the HID layer, the connection (discovery, the identity and connection
// sequence, hot-plug), the 200 ms poll, the periodic reads of open windows
// and every request a window makes. Windows never wait for a transfer:
//  - they follow deviceChanged() and polled(), immutable snapshots that
//    arrive by queued signals;
//  - an action is a request, run on the session in the order asked, whose
//    result comes back on the window's thread (request(), post()); a
//    sequence of exchanges written as one function runs as one job and no
//    other request can come between its exchanges;
//  - a window that shows values read every so often asks for a periodic
//    read (startPeriodic()), which runs on the session at its period.
// A transfer is given up only at the device's own time-out; a slow answer
// shows as answeringChanged(false) after about 100 ms and clears when the
// answer comes.

#include "device/controller_ids.h"
#include "device/device_snapshot.h"
#include "device/hid/hid_backend.h"
#include "device/mailbox.h"
#include "device/poll_cycle.h"
#include "device/sent_command_log.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace vepe {

class ControllerSession;
class DemoBackend;

class Controller : public QObject
{
    Q_OBJECT
public:
    using BackendFactory = HidBackendFactory;
    // A transfer that has waited this long shows as "not answering".
    static constexpr int kNotAnsweringMs = 100;

    // The session starts at once; factory makes its HID layer on the
    // session's thread (nothing is attached without one).
    explicit Controller(BackendFactory factory, QObject *parent = nullptr);
    // Waits for the request in flight, then ends the session. Nothing is
    // sent on the way out.
    ~Controller() override;

    // The last snapshot of the connection, as deviceChanged() delivered it.
    const DeviceSnapshot &device() const { return m_device; }
    bool answering() const { return m_answering; }
    // The HID layer started (a hidraw or virtual link backend is bound).
    bool backendBound() const { return m_backendBound.load(); }

    // work() runs on the session after every request asked before it;
    // done(result) runs on this thread, unless receiver is gone by then.
    template <typename Work, typename Done>
    void request(const QObject *receiver, Work work, Done done)
    {
        using Result = std::invoke_result_t<Work &>;
        QPointer<const QObject> guard(receiver);
        enqueue([this, guard, asker = askerName(receiver), work = std::move(work), done = std::move(done)]() mutable {
            const CommandAskerScope scope(asker);
            if constexpr (std::is_void_v<Result>) {
                work();
                deliver([guard, done]() mutable {
                    if (guard)
                        done();
                });
            } else {
                deliver([guard, done, result = work()]() mutable {
                    if (guard)
                        done(std::move(result));
                });
            }
        });
    }

    // A window's periodic tick: as request(), but skipped while the tick
    // before it (marked by underWay, a member of receiver) is still under
    // way, so that a slow controller delays the ticks and never piles them.
    template <typename Work, typename Done>
    void tick(bool &underWay, const QObject *receiver, Work work, Done done)
    {
        if (underWay)
            return;
        underWay = true;
        request(receiver, std::move(work), [&underWay, done = std::move(done)](auto &&...result) mutable {
            underWay = false;
            done(std::forward<decltype(result)>(result)...);
        });
    }

    // work() runs on the session in order; nothing comes back. asker is
    // the control the operator worked, or the window, for the record of
    // the commands sent (askerName()).
    template <typename Work>
    void post(const QObject *asker, Work work)
    {
        enqueue([asker = askerName(asker), work = std::move(work)]() mutable {
            const CommandAskerScope scope(asker);
            work();
        });
    }

    // Who asked, as the record of the commands sent names it: the class of
    // the window the object belongs to (its topmost parent) and, for a
    // control in it, "/" and the control's objectName. Empty for none.
    static QString askerName(const QObject *asker);

    // A periodic read for an open window: read() runs on the session every
    // intervalMs (back to back at worst, never overlapping) and show(result)
    // on this thread. Ends with stopPeriodic() or when receiver goes.
    template <typename Read, typename Show>
    int startPeriodic(const QObject *receiver, int intervalMs, Read read, Show show)
    {
        QPointer<const QObject> guard(receiver);
        const int id = ++m_lastPeriodic;
        addPeriodic(id, intervalMs, [this, guard, read = std::move(read), show = std::move(show)]() mutable {
            deliver([guard, show, result = read()]() mutable {
                if (guard)
                    show(std::move(result));
            });
        });
        connect(receiver, &QObject::destroyed, this, [this, id] { stopPeriodic(id); });
        return id;
    }
    void stopPeriodic(int id);

    // Looks for the controller (the main window's first show, a test).
    void checkConnection();
    // The demo controller instead of the bus (or back).
    void setDemo(bool on);
    // The interface language the connection tells the controller ("ENG"
    // or anything else for Russian).
    void setInterfaceLanguage(const QString &setting);
    // The connection leaves the controller's language as it is (a program
    // that only reads and writes what it is asked to).
    void keepControllerLanguage();
    // The poll runs every 200 ms while on and a controller is connected.
    void setPolling(bool on);
    // Holds the poll while a window needs the controller to itself.
    void holdPolling(bool hold);
    // One poll cycle now, in order with the requests.
    void pollNow();
    // The 200 ms poll is running (connected, asked for and not held).
    bool pollRunning() const { return m_pollRunning.load(); }
    // Holds every periodic exchange of the session (the poll and the
    // windows' periodic reads) while requests still run: tests and
    // benchmarks that count the exchanges of one action.
    void holdPeriodic(bool hold);

    // Runs on the session after everything asked so far, then calls done
    // here: a test waits on it to know that earlier results have arrived.
    void whenIdle(const QObject *receiver, std::function<void()> done);
    // Requests asked of the session so far (a test's settle repeats its
    // round trip until a round trip asks nothing new).
    quint64 requestsAsked() const { return m_asked; }

    // The demo controller's tuning for tests (restart delay).
    void tuneDemo(std::function<void(DemoBackend &)> tune);

    // Runs update on this thread, in order with the results (a job's
    // progress on a window): safe from the session's thread. update checks
    // itself that what it shows on is still there (a QPointer made on this
    // thread).
    void notify(std::function<void()> update) { deliver(std::move(update)); }

signals:
    void deviceChanged(const vepe::DeviceSnapshot &device);
    void polled(const vepe::PollSnapshot &values);
    void answeringChanged(bool answering);

private:
    friend class ControllerSession;
    // Requests go to the session's mailbox, results come back through this
    // one (see device/mailbox.h).
    void enqueue(std::function<void()> work);
    // Posts completion to this object's thread, in order.
    void deliver(std::function<void()> completion);
    Q_INVOKABLE void takeDelivery();
    // Runs work on the session and waits for it (construction and end only).
    void runAndWait(std::function<void()> work);
    void addPeriodic(int id, int intervalMs, std::function<void()> tick);
    void publishDevice(const DeviceSnapshot &device);
    void watchTransfers();

    QThread m_thread;
    ControllerSession *m_session = nullptr; // lives on m_thread
    Mailbox m_outbox;
    DeviceSnapshot m_device;
    bool m_answering = true;
    std::atomic<bool> m_backendBound{false};
    std::atomic<bool> m_pollRunning{false};
    QTimer m_watch;
    int m_lastPeriodic = 0;
    quint64 m_asked = 0;
};

} // namespace vepe

Q_DECLARE_METATYPE(vepe::DeviceSnapshot)
Q_DECLARE_METATYPE(vepe::PollSnapshot)
