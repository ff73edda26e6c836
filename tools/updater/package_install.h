#pragma once

// Installing a verified package.
//
// An installation from a .tar.gz is a folder of its own (bin/vepe-console,
// bin/vepe-updater, share/...). The package holds the same tree. It is
// unpacked into a fresh folder beside the installation, the files the
// operator keeps in the old one (presets, databases) are copied over, and
// the two folders change places in one atomic rename: an update that stops
// anywhere before leaves the old installation as it was, one that stops
// after leaves the new one whole.
//
// The system's installation (under /usr) belongs to the package tool: a
// .deb is handed to it behind the desktop's privilege prompt.

#include <QString>
#include <QStringList>

#include <optional>

namespace vepe {

enum class InstallKind { Tarball, Debian };

// The installation an updater in programFolder belongs to: the folder
// above its "bin"; none when it is not in one.
std::optional<QString> installRootFor(const QString &programFolder, QString *error = nullptr);
InstallKind installKindFor(const QString &installRoot);
// The package format of the version document for a kind.
QString packageFormat(InstallKind kind);

struct Command
{
    QString program;
    QStringList arguments;
};

// The package tool behind the privilege prompt, for a verified .deb.
Command debianInstallCommand(const QString &packageFile);

// The folder of each stage of an unpacking, beside the installation, so
// that one rename is enough to exchange them.
QString stagingPrefix(const QString &installRoot);

struct TarballInstall
{
    QString packageFile;
    QString installRoot;
    // The console's program, which the new tree must hold in bin/.
    QString consoleProgram = QStringLiteral("vepe-console");
    QString tarProgram = QStringLiteral("tar");
    // Files of the old installation not carried over to the new one.
    QStringList leftBehind;
    // The most the package may unpack to: unpackMultiple times its size
    // plus unpackAllowance, and never more than the disc has free
    // (availableBytes; -1: ask the disc). An installation tree packs to a
    // third of its size or more.
    qint64 unpackMultiple = 20;
    qint64 unpackAllowance = 16 * 1024 * 1024;
    qint64 availableBytes = -1;
    qint64 maxMembers = 100000;
};

// The most install may unpack a package of packageSize bytes to.
qint64 unpackLimit(const TarballInstall &install, qint64 packageSize);

// Unpacks and swaps in the package; false (the installation untouched,
// nothing left beside it) with error saying what failed. The package holds
// files and folders only: links, devices and members outside the tree are
// refused, and so is a package that would unpack past unpackLimit(), all
// before anything is unpacked. The operator's files are carried over into
// real folders of the new tree only.
bool installTarball(const TarballInstall &install, QString *error = nullptr);

// Exchanges two folders in one step (renameat2 RENAME_EXCHANGE); where the
// file system cannot, by two renames, undoing the first when the second
// fails.
bool exchangeFolders(const QString &a, const QString &b, QString *error = nullptr);

} // namespace vepe
