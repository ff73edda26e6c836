#pragma once

// What passes from the console to the updater program. The console writes
// the hand-over file "__update" into its data folder (an INI file, section
// "exe_name", key "name": the console's program file, which the updater
// starts again when it is done), starts "vepe-updater" from its own folder
// with "-lxml <address of the version document> -name ZarvoVE-1" and
// closes. At its next start the console removes the hand-over file.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <optional>

namespace vepe {

inline constexpr char kHandOverFileName[] = "__update";
inline constexpr char kUpdaterProgramName[] = "vepe-updater";

QString handOverFilePath(const QString &folder);

// Writes the hand-over file into folder, whole or not at all.
bool writeHandOverFile(const QString &folder, const QString &consoleProgramName, QString *error = nullptr);
// The program file name the hand-over file in folder names; empty when
// there is none, or when the name is not a plain file name.
QString readHandOverFile(const QString &folder);

// Called once at start-up: removes what an earlier update left in folder
// (the console's data folder). A missing file is no error.
void removeUpdateLeftovers(const QString &folder);

// The updater unpacks a package into <installRoot>.update-XXXXXX beside the
// installation and holds the lock <installRoot>.update.lock meanwhile.
QString updateStagingPrefix(const QString &installRoot);
QString updateLockPath(const QString &installRoot);
// The installation a program in programFolder belongs to: the folder above
// its "bin"; empty when it is not in one.
QString installRootOf(const QString &programFolder);
// Removes the unpacking folders of updates that were stopped half-way (a
// kill, a power loss) beside installRoot; not while an updater holds the
// lock, so a running update keeps its folder. Returns how many it removed.
int removeAbandonedUpdateFolders(const QString &installRoot);

struct UpdaterArguments
{
    QUrl documentUrl;
    QString product;
    // "-version a.b.c.d": the operator asks for exactly this version, which
    // may be older than the installed one (or the same). Without it only a
    // newer version is installed.
    std::optional<std::uint32_t> requestedVersion;
};

// The updater's command line after the program name.
QStringList updaterArguments(const QUrl &documentUrl, const QString &product);
// Exactly "-lxml <address> -name <product>", and at most one
// "-version a.b.c.d", in any order; none (and error says why) for anything
// else.
std::optional<UpdaterArguments> parseUpdaterArguments(const QStringList &arguments, QString *error = nullptr);

} // namespace vepe
