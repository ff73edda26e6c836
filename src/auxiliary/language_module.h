#pragma once

// The English interface module: the compiled English texts of every window
// and message, in a file of its own. It is looked up beside the program
// first (the build tree, a portable copy) and in the installed data folder
// second (<prefix>/share/vepe-console beside <prefix>/bin).

#include <QString>

class QTranslator;

namespace vepe {

inline constexpr char kLanguageModuleName[] = "ZarvoVE1.ENG";

// The module for the program at programPath, or empty when there is none.
QString languageModulePath(const QString &programPath);

// Loads the module into translator when the language setting of the
// program at programPath is "ENG" and the module is there. True when the
// console then speaks English; false leaves the built-in Russian texts.
bool loadInterfaceLanguage(QTranslator &translator, const QString &programPath);

} // namespace vepe
