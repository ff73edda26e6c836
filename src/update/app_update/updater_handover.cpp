/*
 * Holds both ends of the hand-over from console to updater, so that what one side writes the other
 * can read: the hand-over file, the command line, and the names of the unpacking folders and the
 * lock beside the installation. The console writes the file and then starts the updater with
 * updaterArguments(), which parseUpdaterArguments() takes apart again. Clearing abandoned folders
 * depends on the lock path being formed the same way on both sides.
 */
#include "update/app_update/updater_handover.h"

#include "base/atomic_file.h"
#include "base/version_text.h"
#include "update/app_update/update_address.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

namespace vepe {

namespace {

// Gives the free functions below a tr() with a translation context of its own.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(UpdaterHandOver)
};

bool isPlainFileName(const QString &name)
{
    // Both kinds of slash are refused on every platform, so a name like "../other" cannot lead out
    // of the folder it is later joined to.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

QString handOverFilePath(const QString &folder)
{
    return QDir(folder).filePath(QLatin1String(kHandOverFileName));
}

bool writeHandOverFile(const QString &folder, const QString &consoleProgramName, QString *error)
{
    const QByteArray text = "[exe_name]\nname=" + consoleProgramName.toUtf8() + "\n";
    return writeFileAtomically(handOverFilePath(folder), text, error);
}

QString readHandOverFile(const QString &folder)
{
    const QString path = handOverFilePath(folder);
    if (!QFile::exists(path))
        return {};
    const QSettings file(path, QSettings::IniFormat);
    const QString name = file.value(QStringLiteral("exe_name/name")).toString().trimmed();
    return isPlainFileName(name) ? name : QString();
}

void removeUpdateLeftovers(const QString &folder)
{
    QFile::remove(handOverFilePath(folder));
}

QString updateStagingPrefix(const QString &installRoot)
{
    // cleanPath() drops a trailing slash; otherwise "/opt/vepe/" would give a folder inside the
    // installation instead of "/opt/vepe.update-" beside it.
    return QDir::cleanPath(installRoot) + QStringLiteral(".update-");
}

QString updateLockPath(const QString &installRoot)
{
    return QDir::cleanPath(installRoot) + QStringLiteral(".update.lock");
}

QString installRootOf(const QString &programFolder)
{
    // Symbolic links are resolved first, so a program reached through a link still finds its real
    // installation: "/opt/vepe/bin" gives "/opt/vepe".
    const QDir folder(QFileInfo(programFolder).canonicalFilePath());
    if (folder.dirName() != QLatin1String("bin"))
        return {};
    QDir root = folder;
    if (!root.cdUp())
        return {};
    return root.absolutePath();
}

int removeAbandonedUpdateFolders(const QString &installRoot)
{
    if (installRoot.isEmpty())
        return 0;
    const QFileInfo root(QDir::cleanPath(installRoot));
    const QDir parent = root.dir();
    const QString prefix = root.fileName() + QStringLiteral(".update-");
    // For "/opt/vepe" this lists "vepe.update-*" in "/opt". Hidden folders are included because
    // the installation's own name may start with a dot; symbolic links are left out.
    const QStringList found =
        parent.entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    // Returning here avoids creating a lock file when there is nothing to remove.
    if (found.isEmpty())
        return 0;
    // An updater that runs holds the lock; one that was killed left it
    // stale (its process is gone), and QLockFile takes a stale lock over.
    QLockFile lock(updateLockPath(root.filePath()));
    // Start-up does not wait for a running updater. Once taken, the lock is held until the
    // function returns, which keeps an updater from unpacking during the removal.
    if (!lock.tryLock(0))
        return 0;
    int removed = 0;
    for (const QString &name : found) {
        // A folder that could not be removed completely is not counted; it still matches the
        // pattern at the next call.
        if (QDir(parent.filePath(name)).removeRecursively())
            ++removed;
    }
    return removed;
}

QStringList updaterArguments(const QUrl &documentUrl, const QString &product)
{
    // The fully encoded form carries spaces and other special characters as percent codes, which
    // the strict parsing on the other side accepts.
    return {QStringLiteral("-lxml"), documentUrl.toString(QUrl::FullyEncoded), QStringLiteral("-name"), product};
}

std::optional<UpdaterArguments> parseUpdaterArguments(const QStringList &arguments, QString *error)
{
    UpdaterArguments parsed;
    bool haveDocument = false;
    bool haveProduct = false;
    // Options and values come in pairs. With "-lxml", an address and a lone "-name", i is 2 and i
    // + 1 reaches the size 3, so the missing value is reported.
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString &option = arguments[i];
        if (i + 1 >= arguments.size()) {
            if (error)
                *error = Texts::tr("у параметра %1 нет значения").arg(option);
            return std::nullopt;
        }
        const QString &value = arguments[i + 1];
        // An option given twice fails its "not yet seen" test and falls through to the last
        // branch, where it is refused like an unknown one.
        if (option == QLatin1String("-lxml") && !haveDocument) {
            parsed.documentUrl = QUrl(value, QUrl::StrictMode);
            haveDocument = true;
            if (!isFetchableUrl(parsed.documentUrl)) {
                if (error)
                    *error = Texts::tr("адрес описания обновления не http или https: %1").arg(value);
                return std::nullopt;
            }
        } else if (option == QLatin1String("-version") && !parsed.requestedVersion) {
            parsed.requestedVersion = parseVersionDotted(value);
            if (!parsed.requestedVersion) {
                if (error)
                    *error = Texts::tr("версия не в виде a.b.c.d: %1").arg(value);
                return std::nullopt;
            }
        } else if (option == QLatin1String("-name") && !haveProduct) {
            parsed.product = value;
            haveProduct = true;
            if (value.isEmpty()) {
                if (error)
                    *error = Texts::tr("пустое имя продукта");
                return std::nullopt;
            }
        } else {
            if (error)
                *error = Texts::tr("неизвестный параметр: %1").arg(option);
            return std::nullopt;
        }
    }
    // An empty command line, or one with only "-version", gets through the loop and is refused
    // here.
    if (!haveDocument || !haveProduct) {
        if (error)
            *error = Texts::tr("нужны параметры -lxml <адрес> и -name <продукт>");
        return std::nullopt;
    }
    return parsed;
}

} // namespace vepe
