#pragma once

// vepe-ctl's way to its controller: it takes the lock of the link or node,
// finds the one controller meant (--device, or the only one attached),
// connects to it through a controller session and takes its serial
// number's lock too. Requests are asked and waited for one at a time; the
// controller leaving is noticed and reported as lost.

#include "ctl/ctl_options.h"
#include "ctl/ctl_output.h"
#include "ctl/exit_status.h"
#include "device/controller.h"
#include "device/controller_lock.h"
#include "device/controller_survey.h"

#include <QEventLoop>
#include <QObject>

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace vepe::ctl {

class CtlSession : public QObject
{
    Q_OBJECT
public:
    CtlSession(const CtlOptions &options, CtlOutput &output);
    ~CtlSession() override;

    // Every controller interface with what it says of itself; the ones
    // another program holds are not asked (holder then names it).
    struct Listing
    {
        ControllerSurvey survey;
        std::optional<ControllerLock::Holder> holder;
    };
    // Done with the listing in controllers, or why not (the message shown).
    ExitStatus list(std::vector<Listing> &controllers);

    // Finds, locks and connects; Done when the controller answers (its
    // application or, when bootloaderWill, its bootloader).
    ExitStatus open(bool bootloaderWill = false);
    Controller &controller() { return *m_controller; }
    const DeviceSnapshot &device() const { return m_controller->device(); }

    // Runs work on the session and waits for its result.
    template <typename Work>
    std::invoke_result_t<Work &> ask(Work work)
    {
        return askOn(*m_controller, std::move(work));
    }

    // After an exchange that failed: Lost when the controller is gone,
    // TransferFailed when it is still there; the message shown either way.
    ExitStatus failure(const QString &what);
    bool lost() const { return m_lost; }

signals:
    // The controller left after the connection.
    void controllerLost();

private:
    template <typename Work>
    std::invoke_result_t<Work &> askOn(Controller &controller, Work work)
    {
        using Result = std::invoke_result_t<Work &>;
        QEventLoop loop;
        std::optional<Result> result;
        controller.request(this, std::move(work), [&](Result r) {
            result = std::move(r);
            loop.quit();
        });
        loop.exec();
        return std::move(*result);
    }
    std::unique_ptr<Controller> makeController(const QString &node);
    // A controller on the whole bus, to find the controllers on; null (the
    // message shown) when the HID layer or the link does not start.
    std::unique_ptr<Controller> surveyingController();
    bool lockLink();
    bool lockNode(ControllerLock &lock);
    ExitStatus chooseNode(QString &node);
    std::vector<ControllerSurvey> survey(Controller &controller, const QStringList &nodes, std::vector<Listing> *listing);
    bool waitForConnection(bool bootloaderWill);

    const CtlOptions &m_options;
    CtlOutput &m_output;
    std::unique_ptr<ControllerLock> m_linkLock;
    std::unique_ptr<ControllerLock> m_nodeLock;
    std::unique_ptr<ControllerLock> m_serialLock;
    std::unique_ptr<Controller> m_controller;
    bool m_connected = false;
    bool m_lost = false;
};

} // namespace vepe::ctl
