#include "auxiliary/language_registry.h"

#include "base/console_settings.h"

#include <QSettings>
#include <QUrl>

#include <memory>

namespace vepe {

namespace {

constexpr char kGroup[] = "Locales";

// The program's path is the key, in the settings' own key syntax: its
// folders are the key's levels, and console.conf reads
//   [Locales]
//   usr\bin\vepe-console=ENG
// (the settings file escapes what a key may not hold, once).
QString settingKey(const QString &path)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(kGroup), path);
}

// Where earlier consoles kept it: the path percent-encoded by hand into one
// key, which the settings file then escaped a second time (%252F...).
QString earlierSettingKey(const QString &path)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(kGroup), QString::fromLatin1(QUrl::toPercentEncoding(path)));
}

QString languageText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

const QStringList LanguageRegistry::LangStr = {QStringLiteral("RU"), QStringLiteral("ENG")};

QString LanguageRegistry::GetLanToRegistry(const QString &path) const
{
    const std::unique_ptr<QSettings> s = openConsoleSettings();
    const QVariant value = s->value(settingKey(path));
    return languageText(value.isValid() ? value : s->value(earlierSettingKey(path)));
}

bool LanguageRegistry::SetLanToRegistry(const QString &path, int lang) const
{
    if (lang < 0 || lang >= LangStr.size())
        return false;
    const std::unique_ptr<QSettings> s = openConsoleSettings();
    s->setValue(settingKey(path), LangStr[lang]);
    s->remove(earlierSettingKey(path));
    s->sync();
    return s->status() == QSettings::NoError;
}

} // namespace vepe
