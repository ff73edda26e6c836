#pragma once

// Where the console keeps the files it writes "beside the program" (the
// preset values of the input window and the like). Every such file asks
// this one function, so a portable copy and an installed copy each find
// their own files.

#include <QString>

namespace vepe {

// The program's own folder when the console may write there (a portable
// copy on a stick or in a user folder); otherwise the user's application
// data folder, created when missing.
QString consoleDataFolder();

// The same rule for a given program folder.
QString dataFolderFor(const QString &programFolder);

// Points consoleDataFolder() at folder instead (tests use a temporary
// folder); an empty folder goes back to the rule.
void setConsoleDataFolderForTests(const QString &folder);

} // namespace vepe
