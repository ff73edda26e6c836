/*
 * Chooses the folder for the console's files: the override if one is set, else the program's
 * folder if writable, else the user's data folder.
 */
#include "base/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vepe {

namespace {

QString &overriddenFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString dataFolderFor(const QString &programFolder)
{
    const QFileInfo program(programFolder);
    // A missing program folder fails isDir() and so leads to the user's folder as well.
    if (program.isDir() && program.isWritable())
        return program.absoluteFilePath();
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(userFolder);
    return userFolder;
}

QString consoleDataFolder()
{
    // An empty override counts as none; the rule is then evaluated afresh on each call.
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    return dataFolderFor(QCoreApplication::applicationDirPath());
}

void setConsoleDataFolderForTests(const QString &folder)
{
    overriddenFolder() = folder;
}

} // namespace vepe
