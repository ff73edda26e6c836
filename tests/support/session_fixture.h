#pragma once

// A controller session on an emulated bus with one controller emulator, for
// tests of windows that talk to the controller through the session. The
// emulator answers on the session's thread: the test changes its state
// only through state(), which holds the emulator's lock meanwhile.

#include "device/controller.h"
#include "emulated_hid_bus.h"
#include "emulator/controller_emulator.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTest>

#include <functional>
#include <memory>

namespace vepe::test {

// A part of the emulator with its lock held, for one expression:
// fx.state()->pumpType = 2;
class LockDepth
{
public:
    // This thread holds an emulator's lock through a Locked: waiting for
    // the session now could wait for a transfer that needs that lock.
    static bool held() { return depth() > 0; }

protected:
    static int &depth()
    {
        static thread_local int n = 0;
        return n;
    }
};

template <typename T>
class Locked : LockDepth
{
public:
    Locked(emu::ControllerEmulator &emulator, T &part) : m_lock(emulator.lock()), m_part(&part) { ++depth(); }
    ~Locked() { --depth(); }
    Locked(Locked &&other) noexcept : m_lock(std::move(other.m_lock)), m_part(other.m_part) { ++depth(); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;
    T *operator->() const { return m_part; }
    T &operator*() const { return *m_part; }

private:
    std::unique_lock<std::recursive_mutex> m_lock;
    T *m_part;
};
using LockedState = Locked<emu::ControllerState>;
using LockedFaults = Locked<emu::FaultPlan>;

// Waits until everything asked of the session has been carried out and
// its results have arrived on this thread, including what those results
// asked in turn (a window's running timer that keeps asking ends the wait
// after some seconds of round trips: what was asked before it is done).
inline bool settle(Controller &session, int timeoutMs = 20000)
{
    // A window's timer that keeps asking (a shown control values window, a
    // recording chart) never lets the session fall quiet: after a few
    // seconds of round trips what was asked before has long been done.
    const QDeadlineTimer enough(10000);
    while (true) {
        const quint64 asked = session.requestsAsked();
        bool idle = false;
        QObject here;
        session.whenIdle(&here, [&idle] { idle = true; });
        if (!QTest::qWaitFor([&idle] { return idle; }, timeoutMs))
            return false;
        // The round trip's own request is the only new one: quiet.
        if (session.requestsAsked() == asked + 1 || enough.hasExpired())
            return true;
    }
}

// The test's bus as the session left it: every use first waits until the
// session has done what was asked of it, so that the log read and the
// devices changed follow the actions before them. A bus that holds its
// transfers is reached at once.
class SettledBus
{
public:
    explicit SettledBus(std::function<Controller *()> session) : m_session(std::move(session)) {}
    SettledBus &operator=(EmulatedHidBus *bus)
    {
        m_bus = bus;
        return *this;
    }
    EmulatedHidBus *operator->() const { return settled(); }
    EmulatedHidBus &operator*() const { return *settled(); }
    explicit operator bool() const { return m_bus != nullptr; }
    EmulatedHidBus *get() const { return m_bus; }

private:
    EmulatedHidBus *settled() const
    {
        Controller *session = m_session ? m_session() : nullptr;
        if (m_bus && session && !m_bus->holding() && !LockDepth::held())
            settle(*session);
        return m_bus;
    }

    std::function<Controller *()> m_session;
    EmulatedHidBus *m_bus = nullptr;
};

// A part of the emulator (its state, its faults) once session has done
// what was asked of it, so that reading it tells what the actions before
// did; at once while the bus holds its transfers or this thread holds the
// emulator's lock already.
template <typename T>
Locked<T> settledPart(Controller *session, const EmulatedHidBus *bus, emu::ControllerEmulator &emulator, T &part)
{
    if (session && bus && !bus->holding() && !LockDepth::held())
        settle(*session);
    return Locked<T>(emulator, part);
}

// Attaches a fresh controller emulator to the bus; prepare runs on its
// state before the console can see it.
inline QString attachEmulator(EmulatedHidBus &bus, std::shared_ptr<emu::ControllerEmulator> &emulator,
                              const std::function<void(emu::ControllerState &)> &prepare = {})
{
    emulator = std::make_shared<emu::ControllerEmulator>();
    emulator->restartDelayMs = 20;
    if (prepare)
        prepare(emulator->state);
    return bus.attachController(emulator);
}

struct SessionFixture
{
    std::unique_ptr<Controller> session;
    std::shared_ptr<EmulatedHidBus> busOwner;
    SettledBus bus{[this] { return session.get(); }};
    std::shared_ptr<emu::ControllerEmulator> controller;
    QString path;

    // A session on a fresh bus with a controller emulator (prepared by
    // prepare), connected to its application or its bootloader, its
    // periodic exchanges held and the bus log cleared.
    bool setUp(const std::function<void(emu::ControllerState &)> &prepare = {})
    {
        tearDown();
        EmulatedBusFactory factory;
        busOwner = factory.bus;
        bus = busOwner.get();
        session = std::make_unique<Controller>(factory);
        if (!session->backendBound())
            return false;
        session->holdPeriodic(true);
        path = attachEmulator(*busOwner, controller, prepare);
        if (!QTest::qWaitFor([this] { return session->device().connection != ConnectionState::Disconnected; }, 20000))
            return false;
        if (!vepe::test::settle(*session))
            return false;
        bus->clearLog();
        return true;
    }

    // The bus and its log stay until the next setUp.
    void tearDown()
    {
        session.reset();
        controller.reset();
    }

    // The emulator's state and faults once the session is done (see settledPart).
    LockedState state() { return settledPart(session.get(), busOwner.get(), *controller, controller->state); }
    LockedFaults faults() { return settledPart(session.get(), busOwner.get(), *controller, controller->faults); }
    bool settle() { return vepe::test::settle(*session); }
};

} // namespace vepe::test
