#include "package_install.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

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

// Every member stays inside the folder it is unpacked into.
bool membersStayInside(const QByteArray &listing, QString *error)
{
    const QList<QByteArray> names = listing.split('\n');
    for (const QByteArray &raw : names) {
        const QString name = QString::fromUtf8(raw);
        if (name.isEmpty())
            continue;
        const bool escapes = name.startsWith(QLatin1Char('/'))
                             || name.split(QLatin1Char('/')).contains(QLatin1String(".."));
        if (escapes) {
            fail(error, Texts::tr("в пакете путь за пределы установки: %1").arg(name));
            return false;
        }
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

// Folders that an update which stopped half-way left beside the installation.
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
    return QDir::cleanPath(installRoot) + QStringLiteral(".update-");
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
    removeStaleStaging(rootPath);

    QString why;
    QByteArray listing;
    if (!runTar(install.tarProgram, {QStringLiteral("-tzf"), install.packageFile}, &listing, &why)) {
        fail(error, Texts::tr("пакет не распаковывается: %1").arg(why));
        return false;
    }
    if (!membersStayInside(listing, error))
        return false;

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
