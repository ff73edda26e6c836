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

struct UpdaterArguments
{
    QUrl documentUrl;
    QString product;
};

// The updater's command line after the program name.
QStringList updaterArguments(const QUrl &documentUrl, const QString &product);
// Exactly "-lxml <address> -name <product>", in either order; none (and
// error says why) for anything else.
std::optional<UpdaterArguments> parseUpdaterArguments(const QStringList &arguments, QString *error = nullptr);

} // namespace vepe
