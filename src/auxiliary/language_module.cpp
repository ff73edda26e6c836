/*
 * Finds the English module on disc and loads it into a translator, but only when the language
 * setting kept for this program's path asks for it.
 */
#include "auxiliary/language_module.h"

#include "auxiliary/language_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTranslator>

namespace vepe {

QString languageModulePath(const QString &programPath)
{
    // Both candidates start from the program's folder, so a program in /opt/x/bin also tries
    // /opt/x/share/vepe-console; cleanPath() later folds the ".." away.
    const QDir programFolder = QFileInfo(programPath).absoluteDir();
    const QString name = QString::fromLatin1(kLanguageModuleName);
    for (const QString &candidate :
         {programFolder.filePath(name), programFolder.filePath(QStringLiteral("../share/vepe-console/") + name)}) {
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    }
    return {};
}

bool loadInterfaceLanguage(QTranslator &translator, const QString &programPath)
{
    // LangStr[1] is "ENG"; an empty or different setting returns before translator is touched.
    if (LanguageRegistry().GetLanToRegistry(programPath) != LanguageRegistry::LangStr[1])
        return false;
    const QString module = languageModulePath(programPath);
    return !module.isEmpty() && translator.load(module);
}

} // namespace vepe
