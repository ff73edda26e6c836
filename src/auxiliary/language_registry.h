#pragma once

// The interface language setting: a per-user value named after the
// program's own file path, "RU" or "ENG". A copy of the program in another
// folder has a setting of its own.

#include <QString>
#include <QStringList>

namespace vepe {

class LanguageRegistry
{
public:
    // Indexed by the language code: 0 Russian, 1 English.
    static const QStringList LangStr;

    // The value for the program at path, or empty when there is none.
    QString GetLanToRegistry(const QString &path) const;
    // Writes LangStr[lang]; false when it could not be written.
    bool SetLanToRegistry(const QString &path, int lang) const;
};

} // namespace vepe
