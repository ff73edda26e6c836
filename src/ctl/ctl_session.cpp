/*
 * Leads from the options to one connected controller, held under locks against other programs.
 * open() locks the link, chooses the node, locks that node on USB, connects and last locks the
 * serial number; each step can end it with its own exit status and message. list() and the choice
 * of a node use a short-lived controller on the whole bus, separate from the one that open()
 * keeps. Waiting is done in local event loops, so the calls look blocking while signals still
 * arrive. open() has to give Done before requests or failure() are used.
 */
#include "ctl/ctl_session.h"

#include "device/platform_backend.h"
#include "device/hid/single_interface.h"

#include <QDir>
#include <QTimer>

namespace vepe::ctl {

// Both are kept as references, so they have to outlive the session.
CtlSession::CtlSession(const CtlOptions &options, CtlOutput &output) : m_options(options), m_output(output) {}

// The controller goes first: it waits for what was asked and sends nothing
// more; the locks are released after it.
CtlSession::~CtlSession()
{
    // m_connected and m_lost are declared after m_controller, so they would go before it; reset
    // here, it still finds them alive if the handler set in open() runs once more.
    m_controller.reset();
}

// An empty node leaves the controller the whole bus, as the survey and the demo need; a node
// narrows the backend to that one interface.
std::unique_ptr<Controller> CtlSession::makeController(const QString &node)
{
    HidBackendFactory factory = hidBackendFactory(m_options.virtualLink, LinkRetry::GiveUp);
    if (!node.isEmpty())
        factory = singleInterface(std::move(factory), node);
    auto controller = std::make_unique<Controller>(std::move(factory));
    controller->keepControllerLanguage();
    return controller;
}

// The caller owns the result and drops it when its search is over, before open() makes the
// controller for the chosen node.
std::unique_ptr<Controller> CtlSession::surveyingController()
{
    std::unique_ptr<Controller> controller = makeController({});
    if (controller->backendBound())
        return controller;
    m_output.error(m_options.virtualLink.isEmpty()
                       ? tr("Нет доступа к устройствам HID.")
                       : tr("По сокету %1 никто не отвечает.").arg(QDir::toNativeSeparators(m_options.virtualLink)));
    return nullptr;
}

bool CtlSession::lockLink()
{
    if (m_options.virtualLink.isEmpty() || m_linkLock)
        return true;
    // The emulator serves one program at a time: the link is locked whole.
    m_linkLock = std::make_unique<ControllerLock>(ControllerLock::keyForNode(m_options.virtualLink));
    if (m_linkLock->tryLock())
        return true;
    m_output.error(m_linkLock->refusal());
    return false;
}

bool CtlSession::lockNode(ControllerLock &lock)
{
    if (lock.tryLock())
        return true;
    m_output.error(lock.refusal());
    return false;
}

// Asks the nodes one after another. A node held by another program is left out of the returned
// surveys and appears only in the listing, with its holder and otherwise empty fields; without a
// listing it is passed over silently.
std::vector<ControllerSurvey> CtlSession::survey(Controller &controller, const QStringList &nodes,
                                                 std::vector<Listing> *listing)
{
    std::vector<ControllerSurvey> surveys;
    for (const QString &node : nodes) {
        // On USB every node is asked under its own lock; the virtual link
        // is locked whole already.
        std::unique_ptr<ControllerLock> lock;
        // The lock lives for one turn of the loop, so a node is free again as soon as it has been
        // asked.
        if (m_options.virtualLink.isEmpty()) {
            lock = std::make_unique<ControllerLock>(ControllerLock::keyForNode(node));
            if (!lock->tryLock()) {
                if (listing)
                    listing->push_back({ControllerSurvey{node, {}, {}, {}, {}}, lock->holder()});
                continue;
            }
        }
        const ControllerSurvey result = askOn(controller, [node] { return surveyController(node); });
        m_output.detail(tr("Опрошен %1").arg(node));
        surveys.push_back(result);
        if (listing)
            listing->push_back({result, std::nullopt});
    }
    return surveys;
}

// An empty listing is still Done: finding no controllers is an answer here, while open() treats it
// as an error.
ExitStatus CtlSession::list(std::vector<Listing> &controllers)
{
    if (m_options.demo) {
        m_output.error(tr("Демонстрационный контроллер не подключён к шине: list показывает только настоящие."));
        return ExitStatus::Usage;
    }
    if (!lockLink())
        return ExitStatus::Busy;
    const std::unique_ptr<Controller> controller = surveyingController();
    if (!controller)
        return ExitStatus::NoController;
    survey(*controller, askOn(*controller, [] { return controllerNodes(); }), &controllers);
    return ExitStatus::Done;
}

ExitStatus CtlSession::chooseNode(QString &node)
{
    const std::optional<std::uint32_t> serial = m_options.deviceSerial();
    // A node given by name is taken as it stands, with no survey. If nothing is there, it shows
    // later, when waitForConnection() runs out of time.
    if (!m_options.device.isEmpty() && !serial) {
        node = m_options.device;
        return ExitStatus::Done;
    }
    const std::unique_ptr<Controller> controller = surveyingController();
    if (!controller)
        return ExitStatus::NoController;
    const QStringList nodes = askOn(*controller, [] { return controllerNodes(); });
    if (serial) {
        // Nodes locked by another program are not among the surveys, so their serial numbers
        // cannot match here.
        for (const ControllerSurvey &s : survey(*controller, nodes, nullptr)) {
            if (s.serialNumber == *serial) {
                node = s.node;
                return ExitStatus::Done;
            }
        }
        m_output.error(tr("Контроллер с серийным номером %1 не найден.").arg(*serial));
        return ExitStatus::NoController;
    }
    if (nodes.isEmpty()) {
        m_output.error(tr("Контроллер не найден."));
        return ExitStatus::NoController;
    }
    // Never picks one by itself: a command may write to the controller, so the operator has to
    // name it.
    if (nodes.size() > 1) {
        m_output.error(tr("Подключено несколько контроллеров (%1): выберите один с --device узел|номер.")
                           .arg(nodes.join(QStringLiteral(", "))));
        return ExitStatus::Usage;
    }
    node = nodes.first();
    return ExitStatus::Done;
}

// The order matters: the link is locked before anything is asked over it, and the node is known
// only after the choice. The demo skips the search and these locks. The locks stay with the
// session until it is destroyed.
ExitStatus CtlSession::open(bool bootloaderWill)
{
    QString node;
    if (!m_options.demo) {
        if (!lockLink())
            return ExitStatus::Busy;
        if (const ExitStatus chosen = chooseNode(node); chosen != ExitStatus::Done)
            return chosen;
        if (m_options.virtualLink.isEmpty()) {
            // survey() has already released the lock it took on this node, so it is taken anew and
            // held; another program may have got in between, which ends in Busy.
            m_nodeLock = std::make_unique<ControllerLock>(ControllerLock::keyForNode(node));
            if (!lockNode(*m_nodeLock))
                return ExitStatus::Busy;
        }
        m_output.detail(tr("Контроллер %1").arg(node));
    }
    m_controller = makeController(node);
    // Connected before the first check so that no change is missed. A disconnected state seen
    // before m_connected is set belongs to the start and is ignored; m_lost lets the signal out
    // once only.
    connect(m_controller.get(), &Controller::deviceChanged, this, [this](const DeviceSnapshot &device) {
        if (m_connected && device.connection == ConnectionState::Disconnected && !m_lost) {
            m_lost = true;
            emit controllerLost();
        }
    });
    if (m_options.demo)
        m_controller->setDemo(true);
    else
        m_controller->checkConnection();
    if (!waitForConnection(bootloaderWill))
        return ExitStatus::NoController;
    m_connected = true;

    const DeviceSnapshot &d = device();
    // The demo controller is this program's own: nobody else can reach it.
    if (d.controllerApplication() && !d.demo) {
        // The serial number is known only from the connected device, so this lock comes last. A
        // controller in its bootloader gets none.
        m_serialLock = std::make_unique<ControllerLock>(ControllerLock::keyForSerial(d.serialNumber));
        if (!lockNode(*m_serialLock))
            return ExitStatus::Busy;
    }
    return ExitStatus::Done;
}

// Returns once the application or the bootloader answers, or when the time is up. The bootloader
// counts as an answer even if the command cannot use it, which gives its own message at once
// without waiting for the deadline.
bool CtlSession::waitForConnection(bool bootloaderWill)
{
    auto settled = [this] {
        const DeviceSnapshot &d = device();
        return d.connected() || d.bootloader();
    };
    // The state may be settled already; the loop would then wait for another change or the whole
    // timeout.
    if (!settled()) {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        // The loop is the context object, so this connection ends with it and the captured
        // references are not used after the function returns.
        connect(m_controller.get(), &Controller::deviceChanged, &loop, [&] {
            if (settled())
                loop.quit();
        });
        deadline.start(m_options.timeoutMs);
        loop.exec();
    }
    if (device().bootloader() && !bootloaderWill) {
        m_output.error(tr("Контроллер в загрузчике: эта команда требует рабочую прошивку."));
        return false;
    }
    // The state is asked again, since the loop does not tell whether the deadline or a change
    // ended it. The message shows seconds: 2500 ms gives 2.5.
    if (!settled()) {
        m_output.error(tr("Контроллер не ответил за %1 с.").arg(m_options.timeoutMs / 1000.0));
        return false;
    }
    return true;
}

ExitStatus CtlSession::failure(const QString &what)
{
    // Whether the controller is still there: the session looks for it, and
    // the snapshot it shows arrives before the answer to this request.
    m_controller->checkConnection();
    ask([] { return true; });
    // m_lost is never cleared, so a controller that left and came back during the exchange still
    // counts as lost.
    if (m_lost || !device().connected()) {
        m_output.error(tr("%1: контроллер пропал.").arg(what));
        return ExitStatus::Lost;
    }
    m_output.error(tr("%1: контроллер не ответил.").arg(what));
    return ExitStatus::TransferFailed;
}

} // namespace vepe::ctl
