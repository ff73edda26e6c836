#include "package_install.h"

#include "update/app_update/updater_handover.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace vepe {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(PackageInstall)
};

// Unpacking a package of some hundred megabytes on a slow disc.
constexpr int kTarTimeoutMs = 10 * 60 * 1000;

void fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool runTar(const QString &tar, const QStringList &arguments, QByteArray *output, QString *error)
{
    QProcess process;
    process.start(tar, arguments);
    if (!process.waitForStarted()) {
        fail(error, Texts::tr("%1 не запускается: %2").arg(tar, process.errorString()));
        return false;
    }
    if (!process.waitForFinished(kTarTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        fail(error, Texts::tr("%1 не закончил работу").arg(tar));
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        fail(error, QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

// One member of a package as tar lists it.
struct Member
{
    QString name;
    char type = '-'; // '-' a file, 'd' a folder, 'l' a symbolic link, 'h' a hard link, ...
    qint64 size = 0;
};

// The members of a package from tar's plain listing (one name a line) and
// its verbose one (type, owner, size, moment, name a line), in the same order.
std::optional<QList<Member>> readMembers(const QByteArray &names, const QByteArray &verbose, QString *error)
{
    QList<QByteArray> nameLines = names.split('\n');
    QList<QByteArray> verboseLines = verbose.split('\n');
    while (!nameLines.isEmpty() && nameLines.last().isEmpty())
        nameLines.removeLast();
    while (!verboseLines.isEmpty() && verboseLines.last().isEmpty())
        verboseLines.removeLast();
    if (nameLines.size() != verboseLines.size()) {
        fail(error, Texts::tr("список содержимого пакета не читается"));
        return std::nullopt;
    }
    QList<Member> members;
    members.reserve(nameLines.size());
    for (qsizetype i = 0; i < nameLines.size(); ++i) {
        Member member;
        member.name = QString::fromUtf8(nameLines[i]);
        const QList<QByteArray> fields = verboseLines[i].simplified().split(' ');
        bool sized = false;
        if (fields.size() >= 3 && !fields[0].isEmpty()) {
            member.type = fields[0].at(0);
            member.size = fields[2].toLongLong(&sized);
        }
        if (!sized || member.size < 0) {
            // A device's numbers stand where a size would: no size, no member.
            fail(error, Texts::tr("в пакете недопустимый элемент: %1").arg(member.name));
            return std::nullopt;
        }
        members << member;
    }
    return members;
}

// Every member stays inside the folder it is unpacked into, and is a plain
// file or a folder: an installation tree never needs a link, and a link
// (symbolic or hard) is the one way a member could lead a later write out
// of the tree.
bool membersStayInside(const QList<Member> &members, QString *error)
{
    for (const Member &member : members) {
        const QString &name = member.name;
        const bool escapes = name.startsWith(QLatin1Char('/'))
                             || name.split(QLatin1Char('/')).contains(QLatin1String(".."));
        if (escapes) {
            fail(error, Texts::tr("в пакете путь за пределы установки: %1").arg(name));
            return false;
        }
        if (member.type == 'l' || member.type == 'h') {
            fail(error, Texts::tr("в пакете ссылка: %1").arg(name));
            return false;
        }
        if (member.type != '-' && member.type != 'd') {
            fail(error, Texts::tr("в пакете недопустимый элемент: %1").arg(name));
            return false;
        }
    }
    return true;
}

// What the members take unpacked: their bytes and a block for each.
qint64 unpackedSize(const QList<Member> &members)
{
    constexpr qint64 kBlock = 4096;
    qint64 total = 0;
    for (const Member &member : members)
        total += (member.size + kBlock - 1) / kBlock * kBlock + kBlock;
    return total;
}

// A tree unpacked by tar that holds anything but files and folders.
bool onlyFilesAndFolders(const QString &root, QString *error)
{
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink() || (!info.isFile() && !info.isDir())) {
            fail(error, Texts::tr("в пакете ссылка: %1").arg(QDir(root).relativeFilePath(info.filePath())));
            return false;
        }
    }
    return true;
}

// Whether every folder on the way from root to relative's parent is a real
// folder of root's tree, not a link.
bool inRealFolders(const QString &root, const QString &relative)
{
    QString path = QDir::cleanPath(root);
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += QLatin1Char('/') + parts[i];
        const QFileInfo folder(path);
        if (folder.isSymLink() || (folder.exists() && !folder.isDir()))
            return false;
    }
    return true;
}

// Copies what the old tree has and the new one has not: the operator's
// files kept beside the program.
bool carryOver(const QString &from, const QString &to, const QStringList &leftBehind, QString *error)
{
    const QDir source(from);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = source.relativeFilePath(info.filePath());
        if (leftBehind.contains(relative))
            continue;
        const QString target = QDir(to).filePath(relative);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        // Only into folders of the new tree itself, never through a link.
        if (!inRealFolders(to, relative)) {
            fail(error, Texts::tr("не удалось перенести %1").arg(relative));
            return false;
        }
        if (info.isSymLink()) {
            if (!QFile::link(info.symLinkTarget(), target)) {
                fail(error, Texts::tr("не удалось перенести %1").arg(relative));
                return false;
            }
        } else if (info.isDir()) {
            if (!QDir().mkpath(target)) {
                fail(error, Texts::tr("не удалось перенести %1").arg(relative));
                return false;
            }
            QFile::setPermissions(target, info.permissions());
        } else if (info.isFile()) {
            QDir().mkpath(QFileInfo(target).absolutePath());
            if (!QFile::copy(info.filePath(), target)) {
                fail(error, Texts::tr("не удалось перенести %1").arg(relative));
                return false;
            }
        }
    }
    return true;
}

// Folders that an update which stopped half-way left beside the
// installation; the caller holds the update lock.
void removeStaleStaging(const QString &installRoot)
{
    const QFileInfo root(installRoot);
    const QString prefix = root.fileName() + QStringLiteral(".update-");
    const QDir parent = root.dir();
    const QStringList stale = parent.entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : stale)
        QDir(parent.filePath(name)).removeRecursively();
}

} // namespace

std::optional<QString> installRootFor(const QString &programFolder, QString *error)
{
    const QDir folder(QFileInfo(programFolder).canonicalFilePath());
    if (folder.dirName() != QLatin1String("bin")) {
        fail(error, Texts::tr("программа обновления не в папке bin установки: %1").arg(programFolder));
        return std::nullopt;
    }
    QDir root = folder;
    root.cdUp();
    return root.absolutePath();
}

InstallKind installKindFor(const QString &installRoot)
{
    return QDir::cleanPath(installRoot) == QLatin1String("/usr") ? InstallKind::Debian : InstallKind::Tarball;
}

QString packageFormat(InstallKind kind)
{
    return kind == InstallKind::Debian ? QStringLiteral("deb") : QStringLiteral("tar.gz");
}

Command debianInstallCommand(const QString &packageFile)
{
    // An absolute path tells the package tool that this is a file to
    // install, with the dependencies it names, and not a package's name.
    return {QStringLiteral("pkexec"),
            {QStringLiteral("/usr/bin/apt-get"), QStringLiteral("install"), QStringLiteral("--yes"),
             QFileInfo(packageFile).absoluteFilePath()}};
}

QString stagingPrefix(const QString &installRoot)
{
    return updateStagingPrefix(installRoot);
}

qint64 unpackLimit(const TarballInstall &install, qint64 packageSize)
{
    const qint64 byPackage = std::max(packageSize, qint64{1}) * install.unpackMultiple + install.unpackAllowance;
    qint64 available = install.availableBytes;
    if (available < 0) {
        const QStorageInfo disk(QFileInfo(install.installRoot).absolutePath());
        available = disk.isValid() ? disk.bytesAvailable() : -1;
    }
    if (available < 0)
        return byPackage;
    return std::min(byPackage, available);
}

bool exchangeFolders(const QString &a, const QString &b, QString *error)
{
    const QByteArray pathA = QFile::encodeName(a);
    const QByteArray pathB = QFile::encodeName(b);
    if (::renameat2(AT_FDCWD, pathA.constData(), AT_FDCWD, pathB.constData(), RENAME_EXCHANGE) == 0)
        return true;
    const int why = errno;
    if (why != EINVAL && why != ENOSYS && why != EOPNOTSUPP) {
        fail(error, QString::fromLocal8Bit(std::strerror(why)));
        return false;
    }
    // A file system without the exchange: a moment without the folder.
    const QByteArray aside = pathA + ".old";
    if (std::rename(pathA.constData(), aside.constData()) != 0) {
        fail(error, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (std::rename(pathB.constData(), pathA.constData()) != 0) {
        const int second = errno;
        std::rename(aside.constData(), pathA.constData());
        fail(error, QString::fromLocal8Bit(std::strerror(second)));
        return false;
    }
    if (std::rename(aside.constData(), pathB.constData()) != 0) {
        fail(error, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

bool installTarball(const TarballInstall &install, QString *error)
{
    const QFileInfo root(install.installRoot);
    if (!root.isDir()) {
        fail(error, Texts::tr("нет папки установки %1").arg(install.installRoot));
        return false;
    }
    const QString rootPath = root.absoluteFilePath();
    // One update at a time; the console leaves the unpacking folder of a
    // running one alone.
    QLockFile lock(updateLockPath(rootPath));
    if (!lock.tryLock(0)) {
        if (lock.error() == QLockFile::LockFailedError)
            fail(error, Texts::tr("установка уже обновляется другой программой обновления"));
        else
            fail(error, Texts::tr("нельзя писать рядом с установкой %1: %2")
                            .arg(rootPath, QString::fromLocal8Bit(std::strerror(EACCES))));
        return false;
    }
    removeStaleStaging(rootPath);

    QString why;
    QByteArray names;
    QByteArray verbose;
    if (!runTar(install.tarProgram, {QStringLiteral("-tzf"), install.packageFile}, &names, &why)
        || !runTar(install.tarProgram,
                   {QStringLiteral("-tvzf"), install.packageFile, QStringLiteral("--numeric-owner")}, &verbose,
                   &why)) {
        fail(error, Texts::tr("пакет не распаковывается: %1").arg(why));
        return false;
    }
    const std::optional<QList<Member>> members = readMembers(names, verbose, error);
    if (!members || !membersStayInside(*members, error))
        return false;
    // Refused before a byte is unpacked: a package that would unpack to far
    // more than packages do, or to more than the disc holds.
    if (members->size() > install.maxMembers) {
        fail(error, Texts::tr("в пакете слишком много элементов: %1").arg(members->size()));
        return false;
    }
    const qint64 unpacked = unpackedSize(*members);
    const qint64 limit = unpackLimit(install, QFileInfo(install.packageFile).size());
    if (unpacked > limit) {
        fail(error, Texts::tr("пакет распаковывается в %1 МБ, допустимо не более %2 МБ")
                        .arg(unpacked / (1024 * 1024) + 1)
                        .arg(limit / (1024 * 1024)));
        return false;
    }

    QTemporaryDir staging(stagingPrefix(rootPath) + QStringLiteral("XXXXXX"));
    if (!staging.isValid()) {
        fail(error, Texts::tr("нельзя писать рядом с установкой %1: %2").arg(rootPath, staging.errorString()));
        return false;
    }
    if (!runTar(install.tarProgram,
                {QStringLiteral("-xzf"), install.packageFile, QStringLiteral("-C"), staging.path(),
                 QStringLiteral("--no-same-owner")},
                nullptr, &why)) {
        fail(error, Texts::tr("пакет не распаковывается: %1").arg(why));
        return false;
    }
    // What tar made must be what it listed.
    if (!onlyFilesAndFolders(staging.path(), error))
        return false;
    const QFileInfo console(QDir(staging.path()).filePath(QStringLiteral("bin/") + install.consoleProgram));
    if (!console.isFile() || !console.isExecutable()) {
        fail(error, Texts::tr("в пакете нет программы bin/%1").arg(install.consoleProgram));
        return false;
    }
    if (!carryOver(rootPath, staging.path(), install.leftBehind, &why)) {
        fail(error, why);
        return false;
    }
    QFile::setPermissions(staging.path(), QFile::permissions(rootPath));

    if (!exchangeFolders(rootPath, staging.path(), &why)) {
        fail(error, Texts::tr("не удалось заменить установку: %1").arg(why));
        return false;
    }
    // staging now holds the old installation, which goes with it.
    return true;
}

} // namespace vepe
