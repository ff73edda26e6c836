/*
 * Lists the controllers that the session finds, as text lines or as a JSON array. CtlSession::list
 * fills a vector of listings, and each listing is turned into one line or one object by the static
 * functions of ListCommand. A listing with a holder belongs to a controller that another program
 * has open, and both forms then name that program instead of the identity.
 */
#include "ctl/ctl_commands.h"
#include "ctl/ctl_session.h"

#include "base/version_text.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vepe::ctl {

namespace {

class ListCommand
{
    Q_DECLARE_TR_FUNCTIONS(ListCommand)
public:
    // These words go into JSON, so they are not translated. Silent leaves the switch and gets its
    // word from the last line.
    static QString identityName(ControllerSurvey::Identity identity)
    {
        switch (identity) {
        case ControllerSurvey::Identity::Application: return QStringLiteral("application");
        case ControllerSurvey::Identity::Bootloader: return QStringLiteral("bootloader");
        case ControllerSurvey::Identity::Silent: break;
        }
        return QStringLiteral("silent");
    }

    // A version that was not read becomes a JSON null.
    static QJsonValue version(const std::optional<std::uint32_t> &word)
    {
        return word ? QJsonValue(versionDotted(*word)) : QJsonValue();
    }

    // The first five keys are present for every controller, with null where a value is unknown, so
    // a reader need not test for them. heldBy is the exception and appears with a holder.
    static QJsonObject json(const CtlSession::Listing &listing)
    {
        const ControllerSurvey &s = listing.survey;
        // A holder outranks the survey's identity: a controller held by another program is listed
        // as busy whatever s.identity says.
        QJsonObject object{
            {QStringLiteral("node"), s.node},
            {QStringLiteral("identity"), listing.holder ? QStringLiteral("busy") : identityName(s.identity)},
            {QStringLiteral("serialNumber"), s.serialNumber ? QJsonValue(qint64(*s.serialNumber)) : QJsonValue()},
            {QStringLiteral("firmwareVersion"), version(s.firmwareVersion)},
            {QStringLiteral("bootloaderVersion"), version(s.bootVersion)},
        };
        if (listing.holder)
            object.insert(QStringLiteral("heldBy"), QJsonObject{{QStringLiteral("program"), listing.holder->program},
                                                                {QStringLiteral("pid"), listing.holder->pid}});
        return object;
    }

    static QString text(const CtlSession::Listing &listing)
    {
        const ControllerSurvey &s = listing.survey;
        // A held controller gets a shorter line with the program and its process number, and the
        // versions are left out.
        if (listing.holder)
            return tr("%1  занят программой %2 (процесс %3)").arg(s.node, listing.holder->program).arg(listing.holder->pid);
        // The text form marks an unknown version with a dash where JSON has null.
        auto versionText = [](const std::optional<std::uint32_t> &word) {
            return word ? versionDotted(*word) : QStringLiteral("-");
        };
        QString identity;
        switch (s.identity) {
        case ControllerSurvey::Identity::Application: identity = tr("рабочая прошивка"); break;
        case ControllerSurvey::Identity::Bootloader: identity = tr("загрузчик"); break;
        case ControllerSurvey::Identity::Silent: identity = tr("не отвечает"); break;
        }
        // All five texts go in with one arg call, so nothing inside one of them is taken for a
        // place marker.
        return tr("%1  %2  серийный номер %3  версия прошивки %4  версия загрузчика %5")
            .arg(s.node, identity, s.serialNumber ? QString::number(*s.serialNumber) : QStringLiteral("-"),
                 versionText(s.firmwareVersion), versionText(s.bootVersion));
    }
};

} // namespace

ExitStatus runList(const CtlOptions &options, CtlOutput &output)
{
    CtlSession session(options, output);
    std::vector<CtlSession::Listing> controllers;
    if (const ExitStatus status = session.list(controllers); status != ExitStatus::Done)
        return status;
    if (options.json) {
        // With no controllers this stays an empty array and is still printed, so the output is
        // valid JSON.
        QJsonArray array;
        for (const CtlSession::Listing &listing : controllers)
            array.append(ListCommand::json(listing));
        output.data(array);
    } else {
        for (const CtlSession::Listing &listing : controllers)
            output.data(ListCommand::text(listing));
        // Sent as a message and not as data, which keeps it apart from the listing itself. The
        // command still ends with Done.
        if (controllers.empty())
            output.message(ListCommand::tr("Контроллеры не найдены."));
    }
    return ExitStatus::Done;
}

} // namespace vepe::ctl
